#pragma once

#include "Clock.h"
#include "MessageBoxes.h"
#include "Printer.h"
#include "RandomSource.h"
#include "Settings.h"
#include "SoundPlayer.h"

namespace tallaroo {

// The outside world as the game sees it; main() builds the real ones, tests the fakes.
struct Services {
    Clock& clock;
    RandomSource& random;
    SoundPlayer& sound;
    Printer& printer;
    MessageBoxes& messages;
    Settings& settings;
};

} // namespace tallaroo
