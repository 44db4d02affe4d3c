#include "ThreeObjectScreen.h"

#include <algorithm>

namespace tallaroo {

ThreeObjectScreen::ThreeObjectScreen(ScreenContext& context, GameModel& game, QWidget* parent)
    : GameScreenWindow(context, game, parent) {
    setObjectName(QStringLiteral("states_ez"));
    run_opening_steps();
}

QPoint ThreeObjectScreen::reward_place(const QSize&, const LabelView&) const {
    // The label's own place lies below the board, out of sight. While the zany question shows
    // it stands in the reward box instead; once "Continue" has taken the question away it goes
    // back below the board for the rest of its hold, so that it does not cover the review's
    // names and clues.
    return QPoint(92, board_design_size().height() + 2);
}

} // namespace tallaroo

#include "moc_ThreeObjectScreen.cpp"
