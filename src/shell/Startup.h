#pragma once

#include <string>

namespace tallaroo {

struct GameState;

inline constexpr const char* startup_message_title = "Please Change Screen Resolution";

// The display check: anything but 800 pixels at 15 twips a pixel asks.
bool display_needs_warning(double display_width_twips);
// The font check: a test label wider than 70 pixels means large interface fonts.
bool font_needs_warning(int font_test_width_pixels);

const std::string& display_message_text();
const std::string& font_message_text();

enum class StartupMessage { Display, Font };
// The settings key that remembers a start-up message put away by "Do not show this again":
// one per message and per display, by its size in device pixels and its dots per inch, so
// that another display (or the same at another dpi) asks again.
std::string put_away_key(StartupMessage message, int width_pixels, int height_pixels, int dpi);

struct StartupLoad {
    bool ok = false;
    std::string error_title;
    std::string error_text; // UTF-8, for a message box
    // The history is past what can be read (not ok), or too full to save one more game (ok):
    // the player is offered a new history, the old one kept beside it.
    bool history_too_large = false;
    bool history_full = false;
};

inline constexpr const char* history_too_large_title = "Score History Too Large";
// The offer of a new history (UTF-8); its Yes sets the old one aside.
std::string new_history_question(bool too_large, const std::string& play_folder,
                                 const std::string& aside_name);
// When setting the old history aside failed.
std::string set_aside_failure_text(const std::string& play_folder, int error);

// Steps of start-up that fill the game state: fixed geography, the clue catalogue with its
// limits checked, the defaults, and the known players (creating the history file if needed).
StartupLoad load_game_state(GameState& state);
// The known players again, after a new history was made.
StartupLoad load_players(GameState& state);

} // namespace tallaroo
