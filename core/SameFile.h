#pragma once

#include <filesystem>

/// Whether writing to one path would change the file at the other, through links of either kind
/// too. Neither file has to exist.
bool sameFile(const std::filesystem::path& first, const std::filesystem::path& second);
