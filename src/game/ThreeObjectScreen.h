#pragma once

#include "GameScreenWindow.h"

namespace tallaroo {

// states_ez: levels 1, 2, 3 and 6, three states a round on six large cards.
class ThreeObjectScreen : public GameScreenWindow {
    Q_OBJECT
public:
    ThreeObjectScreen(ScreenContext& context, GameModel& game, QWidget* parent = nullptr);

protected:
    QPoint reward_place(const QSize& size, const LabelView& view) const override;
};

} // namespace tallaroo
