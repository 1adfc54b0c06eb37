#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>
#include "common/expected.h"

// The few file operations the game needs to find and read its pictures.

namespace tarvolin {

// Full path of the running program, or nothing when the system will not tell.
std::optional<std::string> executable_path();
// The folder that holds a path, or nothing for a path without one.
std::optional<std::string> parent_folder(const std::string& path);
// A name inside a folder; a relative folder stays relative.
std::string join_path(const std::string& folder, const std::string& name);
// True only for an existing ordinary file (links followed); false for anything else or an error.
bool is_regular_file(const std::string& path);
// A descriptor of the file open for reading its bytes as they are, or -1 with errno set.
int open_for_reading(const std::string& path);
// All bytes of a file, or the system's description of why it could not be read.
expected<std::vector<std::uint8_t>, std::string> read_whole_file(const std::string& path);

}  // namespace tarvolin
