#pragma once

#include "state/GameState.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallaroo {

inline constexpr const char* empty_name_message = "You must enter your name to play!";
inline constexpr const char* empty_name_title = "Name";
inline constexpr const char* name_taken_message =
    "Sorry, your first name is already being used by another player.  Please enter your first "
    "and last name.";
inline constexpr const char* name_taken_title = "Name Error";
inline constexpr const char* name_unstorable_message =
    "Sorry, Tallaroo cannot remember a name with a double quote (\") or a special symbol in "
    "it.  Please type your name with letters, numbers, blanks and everyday punctuation.";
inline constexpr const char* name_unstorable_title = "Name";
// A listed name that another program or a hand edit left in the history with a character
// the history cannot store: a game under it could never be recorded, so none is started.
inline constexpr const char* listed_name_unstorable_message =
    "Sorry, Tallaroo cannot record games under this name: it holds a tab, a double quote (\") "
    "or a special symbol that the score history cannot store.  Please type your name as a new "
    "player, with letters, numbers, blanks and everyday punctuation.";

// A name as the sign-in compares it with the names it knows: letter case folded, accents
// and blanks kept. Two names with the same key belong to one player.
std::u32string name_key(std::string_view cp1252_name);

// The longest name a new player may type, in characters. The welcome screen greets the player
// by his whole name on two lines of its banner, the score summary and goodbye screens by his
// first word: forty of the widest letters, blanks between words, still show whole there, and
// the name list shows it. It also keeps every record short, so that a history of many games
// stays far below what can be read back. Names already in the history are left as they are.
inline constexpr std::size_t max_name_length = 40;
inline constexpr const char* name_too_long_message =
    "Sorry, a name can be at most 40 letters long, so that every screen can show it whole.  "
    "Please type a shorter name, such as your first name and the first letter of your last "
    "name.";
inline constexpr const char* name_too_long_title = "Name";

enum class NewNameVerdict { Accepted, Empty, Unstorable, TooLong, AlreadyKnown };

// Whether a typed name can start a new player. The name arrives as CP-1252 bytes (one byte a
// character), or as nothing when the typing holds a character CP-1252 cannot store. Known
// names are compared without regard to letter case.
NewNameVerdict judge_new_name(const std::optional<std::string>& cp1252_name,
                              const std::vector<std::string>& known_names);

// Signs the player in: player_name as given, greeting_name from it.
void sign_in(GameState& state, const std::string& player_name);

// A returning player resumes at the level and subject of his last record (exact name).
// Leaves both as they are and returns false when he has none: a listed player whose every
// record was set apart as out of range then starts on the welcome screen, as a new player
// does, and picks where to play.
template <typename Records> bool resume_last_game(GameState& state, const Records& records) {
    bool found = false;
    for (const auto& record : records) {
        if (std::string_view(record.name) == state.player_name) {
            state.level_number = record.level_number;
            state.subject_index = record.subject_index;
            found = true;
        }
    }
    return found;
}

} // namespace tallaroo
