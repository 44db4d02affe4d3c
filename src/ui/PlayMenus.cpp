/*
 * Answers, screen by screen, what the shared menu bar shows and how closing behaves, through plain
 * functions that keep no state. The captions and names are string literals, so the returned
 * pointers stay valid for the whole run. The closing functions belong together: program_close_mark
 * picks the flag to raise, and user_close_asks must look at that same flag for the same screen.
 */
#include "PlayMenus.h"

namespace tallaroo {

// The values fill PlayMenuNames by position and all have one type, so two swapped strings would
// still compile. Names and titles do not alternate evenly: the level and subject titles come
// first, and the exit name stands last without a title.
PlayMenuNames play_menu_names(ScreenId screen) {
    switch (screen) {
    case ScreenId::ThreeObject:
    case ScreenId::Study:
        return {"Level ",     "Subject ", "settings_m", "Settings ", "sound_m",
                "sound_menu", "help_m",   "Help ",      "exit_menu"};
    case ScreenId::SixObject:
    case ScreenId::IqTest:
        return {"Level",      "Subject", "settings_m", "Settings", "sound_m",
                "sound_menu", "help_m",  "Help",       "exit_menu"};
    default: // the score summary
        return {"Level",     "Subject Area", "settings_menu",
                "Settings",  "sound_menu",   "sound_control_menu",
                "Help_menu", "Help",         "Exit_menu"};
    }
}

const char* level_entry_caption(ScreenId screen, int entry) {
    // Holds entries 1 to 8 only, hence one fewer than level_entry_count; the wording of entry 0
    // depends on the screen.
    static constexpr std::array<const char*, level_entry_count - 1> levels = {
        "Level S - Study State Essays",
        "Level 1 - Match 3 pictures to names",
        "Level 2 - Match 3 pictures with names to clues",
        "Level 3 - Match 3 pictures to clues",
        "Level 4 - Match 6 pictures with names to clues",
        "Level 5 - Match 6 pictures to clues",
        "Level 6 - Match 3 clues to 3 different clues, then select name",
        "Level 7- Match 6 clues to 6 different clues, then select name",
    };
    // Entry 4 reads levels[3], the caption of Level 3, and choose_level stores 3 for it. The order
    // here must therefore follow the level numbers.
    if (entry > 0) {
        return levels[entry - 1];
    }
    switch (screen) {
    case ScreenId::ThreeObject:
    case ScreenId::Study:
        return "IQ Test - Answer 20 Questions";
    case ScreenId::SixObject:
        return "IQ Test - 20 Questions";
    case ScreenId::IqTest:
        return "IQ Test - Answer 20 multiple-choice questions";
    default:
        return "IQ Test";
    }
}

const char* subject_entry_caption(ScreenId screen, int subject) {
    const bool study = screen == ScreenId::Study;
    switch (subject) {
    case 0:
        return "All States";
    case 1:
        return "New England and Middle Atlantic States";
    case 2:
        return "South Atlantic States";
    case 3:
        return "South Central States";
    case 4:
        // These two captions differ between screens only in the number of blanks after "Central".
        return study ? "North Central States Part One" : "North Central  States Part One";
    case 5:
        return study ? "North Central States Part Two" : "North Central  States Part Two";
    case 6:
        return "Rocky Mountain States";
    default:
        return "Pacific States and Southwestern States";
    }
}

// The entries stand in menu order, not topic order: features, topic 2, comes before scoring, topic
// 1.
std::array<PlayHelpEntry, 4> play_help_entries(ScreenId screen) {
    const char* scoring = screen == ScreenId::ScoreSummary ? "Scoring_menu" : "scoring_menu";
    return {{
        {"instructions_menu", "Game Instructions", 0},
        {"features_menu", "Game Features", 2},
        {scoring, "Game Scoring", 1},
        {"iq_test_menu", "IQ Test", 3},
    }};
}

// The constants repeat topic numbers from play_help_entries, so a change to either must be made in
// both.
int f1_help_topic(ScreenId screen) {
    constexpr int instructions = 0;
    constexpr int scoring = 1;
    constexpr int iq_test = 3;
    switch (screen) {
    case ScreenId::IqTest:
        return iq_test;
    case ScreenId::ScoreSummary:
        return scoring;
    default:
        return instructions;
    }
}

// Only the IQ test looks at for_exit. Its None is harmless to the close itself, as user_close_asks
// returns false for that screen whatever the flags say.
CloseMark program_close_mark(ScreenId screen, bool for_exit) {
    switch (screen) {
    case ScreenId::ScoreSummary:
        return CloseMark::ScreenOwnFlag;
    case ScreenId::IqTest:
        return for_exit ? CloseMark::SwitchingScreens : CloseMark::None;
    default:
        return CloseMark::SwitchingScreens;
    }
}

// The score summary needs no mark here because its close rule ignores switching_screens.
bool help_marks_switching(ScreenId screen) {
    return screen == ScreenId::ThreeObject || screen == ScreenId::SixObject ||
           screen == ScreenId::Study;
}

// False lets handle_close_event accept the close at once. On a game board, switching_screens set
// to true gives false, so the board closes silently; on the score summary only its own flag has
// that effect.
bool user_close_asks(ScreenId screen, bool switching_screens, bool screen_closing_by_program) {
    switch (screen) {
    case ScreenId::IqTest:
        return false;
    case ScreenId::ScoreSummary:
        return !screen_closing_by_program;
    default:
        return !switching_screens;
    }
}

} // namespace tallaroo
