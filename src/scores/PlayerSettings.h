#pragma once

#include "platform/FileText.h"
#include "state/GameState.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace tallaroo {

// The players' own settings, kept beside the score history in the play folder and never in
// it, so that the history's record format stays as it is. One line per player:
// the "More time" caption, a tab, the name's CP-1252 bytes, CR LF.
inline constexpr const char* player_settings_file_name = "tallaroo-settings.txt";
inline constexpr std::size_t player_settings_size_limit = std::size_t{1} << 20;

// The player's setting as the file text holds it; Off for a player it does not name.
MoreTime more_time_in(std::string_view file_text, const std::string& player_name);
// The file text with the player's setting put in (replacing his line, else added at the end).
std::string with_more_time(std::string_view file_text, const std::string& player_name,
                           MoreTime setting);

// Off when the file is missing, damaged, too large or not a regular file.
MoreTime read_more_time(const std::string& player_name,
                        const std::string& file_name = player_settings_file_name);
// Replaces the file in one step (a new file renamed over it), so that a failed write leaves
// the old settings and a link placed at its name is replaced, never written through. A file
// that cannot be read is started afresh. Returns false when the file could not be written.
bool write_more_time(const std::string& player_name, MoreTime setting,
                     const std::string& file_name = player_settings_file_name);

} // namespace tallaroo
