#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace checker {

/// Reads a file in blocks, and holds no more of it than a block or the longest line.
/// Throws a `Rejection` if the file cannot be opened or read.
class TextReader {
 public:
  explicit TextReader(const std::string& path);

  /// Takes the characters up to and including the next line end, but at most `maxLength`.
  /// Empty at the end of the file. The view lasts until the next call of any operation.
  std::string_view takeLine(std::size_t maxLength);

  /// The next character as an unsigned value, or EOF.
  int peek() {
    return begin_ < end_ || readBlock() ? static_cast<unsigned char>(buffer_[begin_]) : EOF;
  }

  /// Takes the character that `peek` has shown.
  void skip() { take(1); }

  /// The line of the character taken last, counted from 1.
  std::int64_t lineNumber() const { return lineNumber_; }

 private:
  struct Closer {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };

  /// Only the last of the characters may be a line end.
  std::string_view take(std::size_t length) {
    const std::string_view text(buffer_.data() + begin_, length);
    if (text.empty()) return text;
    begin_ += length;
    lineNumber_ += afterLineEnd_;
    afterLineEnd_ = text.back() == '\n';
    return text;
  }

  /// Appends to the unread characters. False at the end of the file.
  bool readBlock();

  std::unique_ptr<std::FILE, Closer> file_;
  std::vector<char> buffer_;
  std::size_t begin_ = 0, end_ = 0;  // of the unread characters
  std::int64_t lineNumber_ = 1;
  bool afterLineEnd_ = false;
};

}  // namespace checker
