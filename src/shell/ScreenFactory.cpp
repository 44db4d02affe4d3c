#include "App.h"
#include "game/SixObjectScreen.h"
#include "game/ThreeObjectScreen.h"
#include "iqtest/IqTestScreen.h"
#include "study/StudyScreen.h"

namespace tallaroo {

// The one place that knows every screen class. Each screen's opening steps run in its
// constructor and read the game state.
QWidget* create_screen(ScreenId screen, AppContext& context) {
    (void)context;
    switch (screen) {
    case ScreenId::IqTest:
        return new IqTestScreen(context);
    case ScreenId::Study:
        return new StudyScreen(context);
    case ScreenId::ThreeObjectGame:
        return new ThreeObjectScreen(context);
    case ScreenId::SixObjectGame:
        return new SixObjectScreen(context);
    default:
        return nullptr;
    }
}

} // namespace tallaroo
