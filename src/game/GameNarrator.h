#pragma once

#include "GameView.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace tallaroo {

class Announcer;
struct DealtRound;

// Says what a player would see change on the board, fed by the view after each rendering:
// a wrong zany answer's verdict, the new score, an explanation or prompt that has appeared.
// A screen reader does not speak a label that changes where it stands, nor always the one that
// appears beside a focus change, so these are said by the announcer, in one notification.
class GameNarrator {
public:
    explicit GameNarrator(Announcer& announcer);

    // The prompt the window opens with is said once the window is active.
    void say_once_active(QWidget* window);
    // Says `speech` (what came before, such as the focused card's new state) and then what
    // changed in the view since the last call, in reading order.
    void say_changes(const GameView& view, const DealtRound& dealt, QStringList& speech);

private:
    Announcer& announcer_;
    QString spoken_score_;
    QString spoken_instruction_;
    QString spoken_explanation_;
    RoundStage spoken_stage_ = RoundStage::Playing;
    bool opening_said_ = false;
};

} // namespace tallaroo
