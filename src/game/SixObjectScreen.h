#pragma once

#include "GameScreenWindow.h"

namespace tallaroo {

// states_tz: levels 4, 5 and 7, six states a round on twelve small cards.
class SixObjectScreen : public GameScreenWindow {
    Q_OBJECT
public:
    SixObjectScreen(ScreenContext& context, GameModel& game, QWidget* parent = nullptr);

protected:
    QPoint reward_place(const QSize& size, const LabelView& view) const override;
};

} // namespace tallaroo
