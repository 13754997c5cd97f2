/*
 * Serves lines as views into one buffer; when the unread part runs short, it is moved to the front
 * and topped up from the file.
 */
#include "checker/TextReader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "checker/Rejection.h"

namespace checker {
namespace {

// Small enough to stay in the processor's cache until it has been parsed.
constexpr std::size_t BLOCK_SIZE = 1 << 16;

}  // namespace

TextReader::TextReader(const std::string& path) : buffer_(BLOCK_SIZE) {
  file_.reset(std::fopen(path.c_str(), "rb"));
  if (!file_) throw Rejection(path + ": cannot be opened: " + std::strerror(errno));
}

std::string_view TextReader::takeLine(std::size_t maxLength) {
  while (true) {
    const std::string_view unread(buffer_.data() + begin_, std::min(end_ - begin_, maxLength));
    if (const auto lineEnd = unread.find('\n'); lineEnd != unread.npos) return take(lineEnd + 1);
    // A last line without a line end is returned as it is, and the call after it gets an empty
    // view.
    if (unread.size() == maxLength || !readBlock()) return take(unread.size());
  }
}

bool TextReader::readBlock() {
  std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
  end_ -= begin_;
  begin_ = 0;
  // Without room, fread would be asked for 0 bytes and its 0 would pass for the end of the file. A
  // line that fills all 65536 bytes doubles the buffer to 131072.
  if (end_ == buffer_.size()) buffer_.resize(2 * buffer_.size());

  const std::size_t size = std::fread(buffer_.data() + end_, 1, buffer_.size() - end_, file_.get());
  if (std::ferror(file_.get())) {
    throw Rejection(std::string("cannot be read: ") + std::strerror(errno));
  }
  end_ += size;
  return size > 0;
}

}  // namespace checker
