#pragma once

#include "iqtest/IqTestSession.h"
#include "state/ScreenId.h"

#include <memory>

class QWidget;

namespace tallaroo {

class GameModel;
struct ScreenContext;

// The one place that knows every screen class. It also owns what outlives a screen: the two
// games and the IQ test, whose screens are closed and opened again for every round and
// question, and hands them to the screens it builds.
class ScreenFactory {
public:
    explicit ScreenFactory(ScreenContext& context);
    ~ScreenFactory();

    // Builds the window of a screen, or null for a screen the program does not have. Each
    // screen's opening steps run in its constructor and read the game state.
    QWidget* create(ScreenId screen);

    // The game of states_ez or states_tz, made on first use.
    GameModel& game(ScreenId screen);
    IqTestSession& iq_test() { return iq_test_; }

private:
    ScreenContext& context_;
    IqTestSession iq_test_;
    std::unique_ptr<GameModel> three_object_game_;
    std::unique_ptr<GameModel> six_object_game_;
};

} // namespace tallaroo
