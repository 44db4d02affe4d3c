#pragma once

#include "platform/FileText.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace tallaroo {

struct GameState;

inline constexpr const char* picture_descriptions_file_name = "picture_descriptions.txt";
// Fifty lines of under 30 words: a file past this size is no description file.
inline constexpr std::size_t picture_descriptions_size_limit = std::size_t{64} << 10;
// A line is cut here, so that a damaged file cannot make a screen reader speak for minutes.
inline constexpr std::size_t picture_description_max_chars = 300;

// What a screen reader says for each state's picture: line N of the file describes state N.
// Control characters become blanks and runs of blanks one; a line past the fiftieth is
// ignored.
void parse_picture_descriptions(GameState& state, std::string_view bytes);

// Reads the file into state.picture_description, leaving every text empty when the file is
// missing, damaged, too large or not a regular file: the pictures are then described by
// their card alone. Returns how the read went.
FileStatus load_picture_descriptions(GameState& state,
                                     const std::string& file_name = picture_descriptions_file_name);

} // namespace tallaroo
