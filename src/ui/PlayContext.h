#pragma once

#include "platform/MessageBoxes.h"
#include "state/GameState.h"
#include "state/Navigator.h"

namespace tallaroo {

// What the play screens' menu bar needs of the run: the game state its menus read and write,
// the way to other screens and the message boxes of the quit question.
struct PlayContext {
    GameState& state;
    Navigator& navigator;
    MessageBoxes& messages;
};

} // namespace tallaroo
