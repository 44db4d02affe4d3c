#pragma once

#include "ScreenId.h"

namespace tallaroo {

// How screens open one another without knowing each other's classes. The shell implements
// it; a screen writes what the next one needs into the game state, closes itself and calls
// open().
class Navigator {
public:
    virtual ~Navigator() = default;
    // Opens and shows a screen (a new instance whose opening steps read the game state).
    // Help and About open beside the current screen.
    virtual void open(ScreenId screen) = 0;
    // Closes the help screen if it is open.
    virtual void close_help() = 0;
    // True while the help screen is open.
    virtual bool help_open() const = 0;
    // Ends the program at once: every window closes, no close handler asks anything.
    virtual void end_program() = 0;
};

} // namespace tallaroo
