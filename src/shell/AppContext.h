#pragma once

#include "iqtest/IqTestSession.h"
#include "state/GameState.h"
#include "state/Navigator.h"
#include "ui/Services.h"

#include <memory>

namespace tallaroo {

class GameModel;

// Everything the screens share for the whole run: the game state, the outside world, the
// way to open other screens, and each screen's running values, which outlive the screen
// itself because it is closed and opened again for every round, question and page.
struct AppContext {
    AppContext(Services services_in, Navigator& navigator_in)
        : services(services_in), navigator(navigator_in) {}

    GameState state;
    Services services;
    Navigator& navigator;

    IqTestSession iq_test;
    // The games of states_ez and states_tz, made when the screen first opens.
    std::shared_ptr<GameModel> three_object_game;
    std::shared_ptr<GameModel> six_object_game;
};

} // namespace tallaroo
