#include "AboutForm.h"
#include "App.h"
#include "DefinitionsForm.h"
#include "GoodByeForm.h"
#include "WelcomeForm.h"
#include "game/SixObjectScreen.h"
#include "game/ThreeObjectScreen.h"
#include "iqtest/IqTestScreen.h"
#include "scores/NameForm.h"
#include "scores/ShowScoresForm.h"
#include "study/StudyScreen.h"

namespace tallaroo {

// The one place that knows every screen class. Each screen's opening steps run in its
// constructor and read the game state.
QWidget* create_screen(ScreenId screen, AppContext& context) {
    switch (screen) {
    case ScreenId::IqTest:
        return new IqTestScreen(context);
    case ScreenId::Study:
        return new StudyScreen(context);
    case ScreenId::ThreeObjectGame:
        return new ThreeObjectScreen(context);
    case ScreenId::SixObjectGame:
        return new SixObjectScreen(context);
    case ScreenId::SignIn:
        return new NameForm(context);
    case ScreenId::Welcome:
        return new WelcomeForm(context);
    case ScreenId::ScoreSummary:
        return new ShowScoresForm(context);
    case ScreenId::Help:
        return new DefinitionsForm(context);
    case ScreenId::About:
        return new AboutForm(context);
    case ScreenId::Goodbye:
        return new GoodByeForm(context);
    default:
        return nullptr;
    }
}

} // namespace tallaroo
