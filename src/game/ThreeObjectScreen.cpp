#include "ThreeObjectScreen.h"

#include <algorithm>

namespace tallaroo {

ThreeObjectScreen::ThreeObjectScreen(ScreenContext& context, GameModel& game, QWidget* parent)
    : GameScreenWindow(context, game, parent) {
    setObjectName(QStringLiteral("states_ez"));
    run_opening_steps();
}

QPoint ThreeObjectScreen::reward_place(const QSize& size, const LabelView&) const {
    // The label's own place lies below the board, out of sight. It grows centred over the
    // question instead, which has been answered by then, and leaves the answer and the
    // circled card in view. Once "Continue" has taken the question away the label goes back
    // below the board for the rest of its hold, so that it does not cover the review's names
    // and clues.
    const RoundStage stage = view().stage;
    if (stage != RoundStage::ZanyAsked && stage != RoundStage::ZanyAnswered) {
        return QPoint(92, board_design_size().height() + 2);
    }
    return QPoint((board_design_size().width() - size.width()) / 2,
                  std::max(0, 60 - size.height() / 2));
}

} // namespace tallaroo
