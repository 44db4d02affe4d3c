/*
 * Keeps the quiz's fixed tables and the small rules that turn numbers and captions into settings,
 * subjects and screens. States are numbered from 1 to 50 in one catalogue order, which the region
 * table and the name table must both follow. Subject 0 stands for all states, 1 to 7 for the
 * regions. Functions that change anything write only to the GameState passed in; the rest look up
 * or compute a result.
 */
#include "GameState.h"

#include "ScreenId.h"

#include <cctype>

namespace tallaroo {

// Zero is a marker, not a multiplier: a wait multiplied by it would shrink to nothing, so test for
// it first.
int more_time_factor(MoreTime setting) {
    switch (setting) {
    case MoreTime::Double:
        return 2;
    case MoreTime::Quadruple:
        return 4;
    case MoreTime::NoLimit:
        return 0;
    case MoreTime::Off:
        break;
    }
    return 1;
}

const char* more_time_caption(MoreTime setting) {
    switch (setting) {
    case MoreTime::Double:
        return "x2";
    case MoreTime::Quadruple:
        return "x4";
    case MoreTime::NoLimit:
        return "No limit";
    case MoreTime::Off:
        break;
    }
    return "Off";
}

// Tries each setting's caption in turn, so both directions share one set of captions. The match is
// exact: "x4" gives Quadruple, "X4" gives Off.
MoreTime more_time_from_caption(const std::string& caption) {
    for (const MoreTime setting : all_more_time_settings) {
        if (caption == more_time_caption(setting)) {
            return setting;
        }
    }
    return MoreTime::Off;
}

// Does nothing while state_count is still 0, so set_fixed_geography has to come first. The
// max_states test keeps an overlarge count inside the array.
void clear_state_used(GameState& state) {
    for (int n = 1; n <= state.state_count && n <= max_states; ++n) {
        state.state_used[n] = false;
    }
}

void set_fixed_geography(GameState& state) {
    static constexpr int sizes[max_regions + 1] = {0, 9, 8, 8, 6, 6, 6, 7};
    // Entry n belongs to state n in the order of state_names_as_written: state 3, Illinois, has
    // region 4. Each region must occur here as often as its entry in sizes says, 50 in all.
    static constexpr int regions[max_states + 1] = {0, 7, 1, 4, 2, 3, 1, 1, 7, 2, 3, // 1-10
                                                    5, 6, 4, 2, 4, 4, 3, 7, 7, 1,    // 11-20
                                                    1, 3, 5, 3, 3, 1, 7, 7, 3, 6,    // 21-30
                                                    5, 4, 7, 3, 4, 2, 2, 6, 2, 2,    // 31-40
                                                    6, 5, 6, 1, 6, 1, 1, 5, 2, 5};   // 41-50
    for (int r = 1; r <= max_regions; ++r) {
        state.region_size[r] = sizes[r];
    }
    state.region_count = max_regions;
    state.state_count = max_states;
    for (int n = 1; n <= max_states; ++n) {
        state.state_region[n] = regions[n];
    }
}

void set_startup_defaults(GameState& state) {
    state.game_mode = 1;
    state.level_number = 1;
    state.subject_index = 1;
    state.sound_on = true;
}

// A name without a blank comes back whole; one that starts with a blank gives an empty string.
std::string greeting_name_of(const std::string& player_name) {
    const auto blank = player_name.find(' ');
    return blank == std::string::npos ? player_name : player_name.substr(0, blank);
}

std::string subject_name_of(int subject_index) {
    static const char* const names[] = {"All States",
                                        "New England and Middle Atlantic States",
                                        "South Atlantic States",
                                        "South Central States",
                                        "Midwestern States Part One",
                                        "Midwestern States Part Two",
                                        "Rocky Mountain States",
                                        "Pacific States and Southwestern States"};
    if (subject_index < 0 || subject_index > max_regions) {
        return {};
    }
    return names[subject_index];
}

// For any subject but 0, state_number is used as an index unchecked, so it must lie within 0 to
// 50.
bool state_in_subject(const GameState& state, int state_number, int subject_index) {
    return subject_index == 0 || state.state_region[state_number] == subject_index;
}

const std::array<const char*, max_states>& state_names_as_written() {
    static const std::array<const char*, max_states> names = {
        "Alaska",       "Connecticut",    "Illinois",     "Delaware",       "Alabama",
        "Maine",        "Massachusetts",  "Arizona",      "Florida",        "Arkansas",
        "Iowa",         "Colorado",       "Indiana",      "Georgia",        "Michigan",
        "Minnesota",    "Kentucky",       "California",   "Hawaii",         "New Hampshire",
        "New Jersey",   "Louisiana",      "Kansas",       "Mississippi",    "Oklahoma",
        "New York",     "New Mexico",     "Oregon",       "Tennessee",      "Idaho",
        "Missouri",     "Ohio",           "Washington",   "Texas",          "Wisconsin",
        "Maryland",     "North Carolina", "Montana",      "South Carolina", "Virginia",
        "Nevada",       "Nebraska",       "Utah",         "Pennsylvania",   "Wyoming",
        "Rhode Island", "Vermont",        "North Dakota", "West Virginia",  "South Dakota"};
    return names;
}

// Built once, on the first call, in two steps: the upper-case strings settle in their static
// array, and only then are pointers to their characters taken. Pointers taken while the strings
// were still being built could dangle if the array were moved. Neither table changes afterwards,
// so the pointers stay valid.
const std::array<const char*, max_states>& expected_state_names() {
    static const std::array<std::string, max_states> upper = [] {
        std::array<std::string, max_states> names;
        for (int i = 0; i < max_states; ++i) {
            names[i] = state_names_as_written()[i];
            for (char& c : names[i]) {
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            }
        }
        return names;
    }();
    static const std::array<const char*, max_states> names = [] {
        std::array<const char*, max_states> pointers{};
        for (int i = 0; i < max_states; ++i) {
            pointers[i] = upper[i].c_str();
        }
        return pointers;
    }();
    return names;
}

// Levels do not split in order: 6 returns to three objects between 5 and 7. Numbers outside -1 to
// 7 give None.
ScreenId screen_for_level(int level_number) {
    switch (level_number) {
    case -1:
        return ScreenId::IqTest;
    case 0:
        return ScreenId::Study;
    case 1:
    case 2:
    case 3:
    case 6:
        return ScreenId::ThreeObject;
    case 4:
    case 5:
    case 7:
        return ScreenId::SixObject;
    default:
        return ScreenId::None;
    }
}

} // namespace tallaroo
