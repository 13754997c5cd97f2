#include "core/SameFile.h"

namespace fs = std::filesystem;

namespace {

// As many as Linux follows.
constexpr int MAX_LINKS = 40;

/// Where a write to the path would end up. Writing to a dangling link creates its target.
fs::path destination(const fs::path& name) {
  std::error_code error;
  fs::path path = fs::absolute(name, error);
  for (int i = 0; i < MAX_LINKS && fs::is_symlink(path, error); ++i) {
    path = path.parent_path() / fs::read_symlink(path, error);
  }
  const fs::path canonical = fs::weakly_canonical(path, error);
  return error ? path : canonical;
}

}  // namespace

bool sameFile(const fs::path& first, const fs::path& second) {
  std::error_code error;
  return fs::equivalent(first, second, error) || destination(first) == destination(second);
}
