#include "ThreeObjectScreen.h"

#include "shell/PlayMenuBar.h"

#include <algorithm>

namespace tallaroo {

ThreeObjectScreen::ThreeObjectScreen(AppContext& context, QWidget* parent)
    : GameScreenWindow(GameScreen::ThreeObject, PlayScreenKind::ThreeObjectGame, context, parent) {
    setObjectName(QStringLiteral("states_ez"));
    run_opening_steps();
}

QPoint ThreeObjectScreen::reward_place(const QSize& size, const LabelView&) const {
    // The label's own place lies below the board, out of sight. It grows centred over the
    // question instead, which has been answered by then, and leaves the answer and the
    // circled card in view.
    return QPoint((board()->width() - size.width()) / 2, std::max(0, 60 - size.height() / 2));
}

} // namespace tallaroo
