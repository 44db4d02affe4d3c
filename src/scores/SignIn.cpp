/*
 * Judges whether a typed name can start a new player, comparing folded keys so that "Éva" and
 * "éVA" count as one, and puts the name of the player who signs in into the game state.
 */
#include "SignIn.h"

#include "ScoreHistory.h"
#include "platform/Cp1252.h"
#include "state/GameState.h"

namespace tallaroo {

// Letter case is folded on the characters themselves, so accented names compare too.
std::u32string name_key(std::string_view cp1252) {
    std::u32string text = cp1252_to_code_points(cp1252);
    for (char32_t& c : text) {
        // É, 0xC9, becomes é, 0xE9. The multiplication sign 0xD7 lies among the capitals and is
        // left out, since adding 0x20 would make it the division sign.
        if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) {
            c += 0x20;
        } else if (c == 0x160 || c == 0x152 || c == 0x17D) {
            c += 1; // Š Œ Ž
        } else if (c == 0x178) {
            c = 0xFF; // Ÿ
        }
    }
    return text;
}

NewNameVerdict judge_new_name(const std::optional<std::string>& cp1252_name,
                              const std::vector<std::string>& known_names) {
    if (cp1252_name && cp1252_name->empty()) {
        return NewNameVerdict::Empty;
    }
    // A missing name passes the first test and stops here, so the code below can rely on a value.
    if (!cp1252_name || !name_is_storable(*cp1252_name)) {
        return NewNameVerdict::Unstorable;
    }
    if (cp1252_name->size() > max_name_length) {
        return NewNameVerdict::TooLong;
    }
    const std::u32string typed = name_key(*cp1252_name);
    for (const std::string& known : known_names) {
        if (name_key(known) == typed) {
            return NewNameVerdict::AlreadyKnown;
        }
    }
    return NewNameVerdict::Accepted;
}

void sign_in(GameState& state, const std::string& player_name) {
    state.player_name = player_name;
    state.greeting_name = greeting_name_of(player_name);
}

} // namespace tallaroo
