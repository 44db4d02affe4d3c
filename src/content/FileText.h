#pragma once

#include <optional>
#include <string>

namespace tallaroo {

// The whole file as bytes, or nothing when it cannot be opened.
std::optional<std::string> read_whole_file(const std::string& file_name);

} // namespace tallaroo
