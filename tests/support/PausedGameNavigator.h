#pragma once

#include "game/GameScreenWindow.h"
#include "shell/ScreenFactory.h"
#include "state/Navigator.h"
#include "ui/ScreenContext.h"

#include <QPointer>
#include <memory>
#include <vector>

namespace tallaroo::testing {

// Opens the two game screens for real, with their timers stopped so the caller ticks them
// itself; every screen asked for is remembered, and any other opens nothing. The screens come
// from the program's own factory, which keeps each game across its rounds.
class PausedGameNavigator : public Navigator {
public:
    ScreenContext* context = nullptr;
    QPointer<GameScreenWindow> screen;
    std::vector<ScreenId> opened;
    bool ended = false;

    void open(ScreenId id) override {
        opened.push_back(id);
        opening(id);
        if (id != ScreenId::ThreeObject && id != ScreenId::SixObject) {
            return;
        }
        auto* window = static_cast<GameScreenWindow*>(screens().create(id));
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->timer1().stop();
        window->timer2().stop();
        window->show();
        screen = window;
    }
    void close_help() override {}
    bool help_open() const override { return false; }
    void end_program() override { ended = true; }

    // Made on first use, once the context is set.
    ScreenFactory& screens() {
        if (!screens_) {
            screens_ = std::make_unique<ScreenFactory>(*context);
        }
        return *screens_;
    }

protected:
    // Called before a screen opens, for a test that watches the hand-over.
    virtual void opening(ScreenId) {}

private:
    std::unique_ptr<ScreenFactory> screens_;
};

} // namespace tallaroo::testing
