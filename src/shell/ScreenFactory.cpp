/*
 * Builds a new window at each request and passes it the shared context, while the games and the IQ
 * test stay here and are passed by reference. The factory must therefore outlive the screens that
 * use them.
 */
#include "ScreenFactory.h"

#include "AboutScreen.h"
#include "GoodbyeScreen.h"
#include "HelpScreen.h"
#include "WelcomeScreen.h"
#include "game/GameModel.h"
#include "game/SixObjectScreen.h"
#include "game/ThreeObjectScreen.h"
#include "iqtest/IqTestScreen.h"
#include "scores/ScoreSummaryScreen.h"
#include "scores/SignInScreen.h"
#include "study/StudyScreen.h"
#include "ui/ScreenContext.h"

namespace tallaroo {

ScreenFactory::ScreenFactory(ScreenContext& context) : context_(context) {}

// Defined here, where GameModel is a complete type, because the unique_ptr members need that to
// delete it.
ScreenFactory::~ScreenFactory() = default;

// Any id but ThreeObject gets the six-object game, so pass only the two game screens.
GameModel& ScreenFactory::game(ScreenId screen) {
    std::unique_ptr<GameModel>& slot =
        screen == ScreenId::ThreeObject ? three_object_game_ : six_object_game_;
    if (!slot) {
        slot = std::make_unique<GameModel>(screen, context_.state, context_.services);
    }
    return *slot;
}

QWidget* ScreenFactory::create(ScreenId screen) {
    switch (screen) {
    case ScreenId::IqTest:
        return new IqTestScreen(context_, iq_test_);
    case ScreenId::Study:
        return new StudyScreen(context_);
    case ScreenId::ThreeObject:
        return new ThreeObjectScreen(context_, game(screen));
    case ScreenId::SixObject:
        return new SixObjectScreen(context_, game(screen));
    case ScreenId::SignIn:
        return new SignInScreen(context_);
    case ScreenId::Welcome:
        return new WelcomeScreen(context_);
    case ScreenId::ScoreSummary:
        return new ScoreSummaryScreen(context_);
    case ScreenId::Help:
        return new HelpScreen(context_);
    case ScreenId::About:
        return new AboutScreen(context_);
    case ScreenId::Goodbye:
        return new GoodbyeScreen(context_);
    // Callers must check for null before using the window.
    default:
        return nullptr;
    }
}

} // namespace tallaroo
