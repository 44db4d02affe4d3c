#pragma once

#include <array>
#include <string>
#include <vector>

namespace tallaroo {

constexpr int max_states = 50;
constexpr int max_regions = 7;
constexpr int max_clues = 40; // clue lines per state, zany lines included
constexpr int max_players = 501;

// How much the game stretches its time bonus and the waits a player must answer within.
enum class MoreTime { Off, Double, Quadruple, NoLimit };
inline constexpr std::array<MoreTime, 4> all_more_time_settings{
    MoreTime::Off, MoreTime::Double, MoreTime::Quadruple, MoreTime::NoLimit};
// 1, 2 or 4; 0 for no limit.
int more_time_factor(MoreTime setting);
// "Off", "x2", "x4", "No limit": the setting's caption and its stored value.
const char* more_time_caption(MoreTime setting);
// The setting a caption names; Off for anything else.
MoreTime more_time_from_caption(const std::string& caption);

// The one record every screen shares. Per-state tables have an unused slot 0; clue tables
// are indexed [state][clue] with clue numbers from 1. All texts are CP-1252 bytes.
struct GameState {
    // Catalogue and geography (written at start-up only).
    int state_count = 0;
    int region_count = 0;
    std::array<std::string, max_states + 1> state_name{};
    std::array<int, max_states + 1> state_region{};
    std::array<int, max_regions + 1> region_size{};
    std::array<std::array<std::string, max_clues + 1>, max_states + 1> clue_text{};
    std::array<std::array<int, max_clues + 1>, max_states + 1> clue_essay_paragraph{};
    std::array<std::array<int, max_clues + 1>, max_states + 1> clue_essay_sentence{};
    std::array<int, max_states + 1> clue_count{};
    // [state][pair 1 or 2]
    std::array<std::array<std::string, 3>, max_states + 1> zany_question{};
    std::array<std::array<std::string, 3>, max_states + 1> zany_answer{};
    // What a screen reader says for each state's picture; empty when the content has none.
    std::array<std::string, max_states + 1> picture_description{};

    // Players.
    std::vector<std::string> player_names; // player_count is its size
    std::string player_name;
    std::string greeting_name;

    // Current play selection, flags and counters.
    int level_number = 0;
    int subject_index = 0;
    std::string subject_name;
    int game_mode = 0;
    int rounds_played = 0;
    std::array<bool, max_states + 1> state_used{}; // dealt already in this game
    bool sound_on = false;
    // Set by a screen that closes itself to open another, so that its close handler asks
    // nothing.
    bool switching_screens = false;
    int last_game_score = 0;
    int help_topic = 0;
    // The signed-in player's "More time" setting for the game's timed steps.
    MoreTime more_time = MoreTime::Off;

    int player_count() const { return static_cast<int>(player_names.size()); }
};

// Marks every state as not yet dealt in the current game.
void clear_state_used(GameState& state);

// The fixed region table, region sizes and counts; the catalogue's state order agrees with it.
void set_fixed_geography(GameState& state);

// Defaults set at start-up after the catalogue is read.
void set_startup_defaults(GameState& state);

// The greeting name: the part of the player's name before its first blank.
std::string greeting_name_of(const std::string& player_name);

// "All States" for 0, the region's caption for 1..7, empty otherwise.
std::string subject_name_of(int subject_index);

// True when the state belongs to the subject (0 covers all states).
bool state_in_subject(const GameState& state, int state_number, int subject_index);

// The fifty state names in catalogue order as they are written ("New Hampshire"): the one table
// of the names, from which the two below are made.
const std::array<const char*, max_states>& state_names_as_written();

// The fifty state names in catalogue order, upper case, as the catalogue holds them.
const std::array<const char*, max_states>& expected_state_names();

} // namespace tallaroo
