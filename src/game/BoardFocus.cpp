#include "BoardFocus.h"

#include "CardFocus.h"
#include "GameRenderer.h"
#include "GameWidgets.h"
#include "ScreenShapes.h"
#include "ui/Widgets.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace tallaroo {

BoardFocus::BoardFocus(GameWidgets& widgets, QWidget* board) : w_(widgets), board_(board) {}

QPoint BoardFocus::centre(int index) const {
    return w_.card_focus[index]->geometry().center();
}

bool BoardFocus::on_board(int index) const {
    return w_.card_focus[index]->isVisibleTo(board_);
}

void BoardFocus::focus_nearest(const QPoint& was) {
    CardFocus* nearest = nullptr;
    int best = 0;
    for (CardFocus* focus : w_.card_focus) {
        if (focus->isVisibleTo(board_)) {
            const int distance = (focus->geometry().center() - was).manhattanLength();
            if (nearest == nullptr || distance < best) {
                nearest = focus;
                best = distance;
            }
        }
    }
    if (nearest != nullptr) {
        nearest->setFocus(Qt::OtherFocusReason);
    }
}

void BoardFocus::move(int from, int dx, int dy) {
    // The nearest card in the arrow's direction, keeping to the row or column where it can.
    const QPoint here = w_.card_focus[from]->geometry().center();
    CardFocus* best = nullptr;
    int best_score = 0;
    for (int i = 0; i < 12; ++i) {
        if (i == from || !w_.card_focus[i]->isVisibleTo(board_)) {
            continue;
        }
        const QPoint d = w_.card_focus[i]->geometry().center() - here;
        const int along = d.x() * dx + d.y() * dy;
        const int across = std::abs(dx != 0 ? d.y() : d.x());
        if (along <= 0) {
            continue;
        }
        const int score = along + 3 * across;
        if (best == nullptr || score < best_score) {
            best = w_.card_focus[i];
            best_score = score;
        }
    }
    if (best != nullptr) {
        best->setFocus(Qt::OtherFocusReason);
    }
}

void BoardFocus::apply(const GameView& v, QStringList& speech) {
    const RoundStage stage = v.stage;
    const bool playing = stage != RoundStage::GameOver && stage != RoundStage::Reviewed &&
                         stage != RoundStage::Finished;
    // The zany answers keep their states' names after the answer too.
    const bool zany = stage == RoundStage::ZanyAsked || stage == RoundStage::ZanyAnswered;
    std::vector<CardFocus*> shown;
    for (int i = 0; i < 12; ++i) {
        const CardView& card = v.cards[i];
        CardFocus* focus = w_.card_focus[i];
        const bool on_board = playing && (card.image.visible || card.capsule_title.visible);
        if (!on_board) {
            set_visible(focus, false);
            continue;
        }
        QRect frame = to_rect(card.card_border_shape.rect);
        if (card.selection_frame.rect.width > 0) {
            frame = frame.united(to_rect(card.selection_frame.rect));
        }
        if (frame.isEmpty()) {
            frame = card.image.visible ? w_.cards[i].image->geometry()
                                       : w_.cards[i].capsule_title->geometry();
        }
        focus->set_card_rect(frame);
        // A text card reads as its text; a picture card does not give its state away.
        // The zany question's answers carry their state's name under the picture.
        QString name;
        if ((card.kind == CardKind::Text || zany) && card.capsule_title.visible) {
            name = from_cp1252(card.capsule_title.text);
        } else {
            name = QStringLiteral("Picture card %1").arg(i + 1);
            if (card.look == CardLook::Right) {
                name += QStringLiteral(", matched");
            } else if (card.look == CardLook::Wrong) {
                name += QStringLiteral(", not matched");
            }
        }
        QString state;
        switch (card.look) {
        case CardLook::Picked:
            state = QStringLiteral("picked");
            break;
        case CardLook::Right:
            state = QStringLiteral("matched");
            break;
        case CardLook::Wrong:
            state = QStringLiteral("not matched");
            break;
        default:
            break;
        }
        const bool changed =
            focus->accessibleName() != name || focus->accessibleDescription() != state;
        if (focus->accessibleName() != name) {
            focus->setAccessibleName(name);
        }
        if (focus->accessibleDescription() != state) {
            focus->setAccessibleDescription(state);
        }
        // Screen readers do not speak a change of name or description on the control they
        // are on, so the focused card's new state is said as a notification.
        if (changed && focus->hasFocus() && !state.isEmpty()) {
            // A judged picture card's name already carries its verdict.
            speech.push_back(name.endsWith(state) ? name : name + QStringLiteral(", ") + state);
        }
        set_visible(focus, true);
        shown.push_back(focus);
    }
    // Tab and Shift+Tab take the cards in reading order: left to right, top to bottom.
    std::stable_sort(shown.begin(), shown.end(), [](const CardFocus* a, const CardFocus* b) {
        const QPoint pa = a->geometry().center();
        const QPoint pb = b->geometry().center();
        return std::abs(pa.y() - pb.y()) > a->height() / 2 ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    for (std::size_t k = 1; k < shown.size(); ++k) {
        QWidget::setTabOrder(shown[k - 1], shown[k]);
    }
}
} // namespace tallaroo
