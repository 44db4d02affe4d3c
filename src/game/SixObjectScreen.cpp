#include "SixObjectScreen.h"

#include "shell/PlayMenuBar.h"

namespace tallaroo {

SixObjectScreen::SixObjectScreen(AppContext& context, QWidget* parent)
    : GameScreenWindow(GameScreen::SixObject, PlayScreenKind::SixObjectGame, context, parent) {
    setObjectName(QStringLiteral("states_tz"));
    run_opening_steps();
}

} // namespace tallaroo
