#pragma once

#include "game/GameScreenWindow.h"
#include "game/SixObjectScreen.h"
#include "game/ThreeObjectScreen.h"
#include "shell/AppContext.h"
#include "state/Navigator.h"

#include <QPointer>
#include <vector>

namespace tallaroo::testing {

// Opens the two game screens for real, with their timers stopped so the caller ticks them
// itself; every screen asked for is remembered, and any other opens nothing.
class PausedGameNavigator : public Navigator {
public:
    AppContext* context = nullptr;
    QPointer<GameScreenWindow> screen;
    std::vector<ScreenId> opened;
    bool ended = false;

    void open(ScreenId id) override {
        opened.push_back(id);
        opening(id);
        GameScreenWindow* window = nullptr;
        if (id == ScreenId::ThreeObjectGame) {
            window = new ThreeObjectScreen(*context);
        } else if (id == ScreenId::SixObjectGame) {
            window = new SixObjectScreen(*context);
        } else {
            return;
        }
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->timer1().stop();
        window->timer2().stop();
        window->show();
        screen = window;
    }
    void close_help() override {}
    bool help_open() const override { return false; }
    void end_program() override { ended = true; }

protected:
    // Called before a screen opens, for a test that watches the hand-over.
    virtual void opening(ScreenId) {}
};

} // namespace tallaroo::testing
