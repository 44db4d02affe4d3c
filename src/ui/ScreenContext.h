#pragma once

#include "platform/Services.h"
#include "state/GameState.h"
#include "state/Navigator.h"
#include "ui/PlayContext.h"

namespace tallaroo {

// What every screen shares for the whole run: the game state, the outside world and the way
// to open other screens. Running values that outlive one screen (a game, an IQ test) belong
// to the screen factory, which hands them to the screens that need them.
struct ScreenContext {
    ScreenContext(Services services_in, Navigator& navigator_in)
        : services(services_in), navigator(navigator_in) {}

    GameState state;
    Services services;
    Navigator& navigator;

    PlayContext play_context() { return {state, navigator, services.messages}; }
};

} // namespace tallaroo
