#pragma once

#include "state/ScreenId.h"

#include <array>

namespace tallaroo {

// What the play screens' menus say and do, apart from their widgets. The five play screens
// share one menu bar whose captions, object names and closing rules differ slightly; some
// captions keep their odd blanks byte for byte.
struct PlayMenuNames {
    const char* level_title;
    const char* subject_title;
    const char* settings_name;
    const char* settings_title;
    const char* sound_name;
    const char* sound_entry_name;
    const char* help_name;
    const char* help_title;
    const char* exit_name;
};
PlayMenuNames play_menu_names(ScreenId screen);

constexpr int level_entry_count = 9; // the IQ test, the study level and game levels 1 to 7
constexpr int subject_entry_count = 8;

// Entry 0 opens the IQ test (level -1), entry e level e - 1.
const char* level_entry_caption(ScreenId screen, int entry);
const char* subject_entry_caption(ScreenId screen, int subject);

struct PlayHelpEntry {
    const char* name;
    const char* caption;
    int topic; // the help screen's topic
};
std::array<PlayHelpEntry, 4> play_help_entries(ScreenId screen);
// The topic F1 opens on the screen: the IQ test's on the IQ test, scoring on the score
// summary, the instructions everywhere else (the game boards, the study page, the welcome).
int f1_help_topic(ScreenId screen);

// How a close of the program's own is marked so that the screen's close handler asks
// nothing: the score summary has a flag of its own; the IQ test never asks, so only its Exit
// marks the game state.
enum class CloseMark { None, SwitchingScreens, ScreenOwnFlag };
CloseMark program_close_mark(ScreenId screen, bool for_exit);

// The game and study screens are closed when Help opens over them, so Help marks them.
bool help_marks_switching(ScreenId screen);

// Whether a close by the user (the window's close button) asks the quit question.
bool user_close_asks(ScreenId screen, bool switching_screens, bool screen_closing_by_program);

} // namespace tallaroo
