#pragma once

#include "FileText.h"

#include <cstddef>
#include <string>
#include <vector>

namespace tallaroo {

// A picture of the largest screen size the game draws for stays far below this; past it the
// file is refused before any of it is decoded.
inline constexpr std::size_t picture_size_limit = std::size_t{32} << 20;

// Where the content files (catalogue, essays, pictures, sounds) are found. The working folder
// (the play folder) comes first, so that a teacher's own file there wins; then these folders
// in order. main() sets them once at start; with none set, the working folder alone is used.
void set_content_folders(std::vector<std::string> folders);
const std::vector<std::string>& content_folders();

// The name to open for a content file: the bare name when the working folder has an entry of
// that name (whatever it is, so that the guarded reader tells what is wrong with it), else
// the first content folder that has one, else the bare name.
std::string content_file(const std::string& name);

// A content file through the guarded reader: regular files only, opened without blocking,
// at most size_limit bytes.
FileBytes read_content_file(const std::string& name, std::size_t size_limit);

} // namespace tallaroo
