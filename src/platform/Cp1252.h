#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tallaroo {

// The game's files are CP-1252 text; the program keeps their bytes as they are and converts
// only where text meets a widget or the player's typing.
std::u32string cp1252_to_code_points(std::string_view bytes);
std::string cp1252_to_utf8(std::string_view bytes);
// Nothing when a character has no CP-1252 byte (or the UTF-8 is malformed).
std::optional<std::string> utf8_to_cp1252(std::string_view utf8);
std::optional<char> code_point_to_cp1252(char32_t code_point);

} // namespace tallaroo
