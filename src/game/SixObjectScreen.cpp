#include "SixObjectScreen.h"

#include <algorithm>

namespace tallaroo {

SixObjectScreen::SixObjectScreen(ScreenContext& context, GameModel& game, QWidget* parent)
    : GameScreenWindow(context, game, parent) {
    setObjectName(QStringLiteral("states_tz"));
    run_opening_steps();
}

QPoint SixObjectScreen::reward_place(const QSize& size, const LabelView& view) const {
    // The label starts three quarters across the window and grows to the right; it moves
    // left as far as it must to stay whole inside the window.
    const QPoint place = GameScreenWindow::reward_place(size, view);
    return QPoint(std::max(0, std::min(place.x(), board_design_size().width() - size.width())),
                  place.y());
}

} // namespace tallaroo

#include "moc_SixObjectScreen.cpp"
