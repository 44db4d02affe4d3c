#include "BoardFocus.h"

#include "CardFocus.h"
#include "GameRenderer.h"
#include "GameWidgets.h"
#include "ScreenShapes.h"
#include "content/EssayReader.h"
#include "state/GameState.h"
#include "ui/Widgets.h"
#include "ui/WindowScale.h"

#include <QPushButton>
#include <algorithm>
#include <cstdlib>
#include <vector>

namespace tallaroo {

BoardFocus::BoardFocus(GameWidgets& widgets, QWidget* board, const GameState& state)
    : w_(widgets), board_(board), state_(state) {}

QString picture_description(const GameState& state, const std::string& file) {
    const int number = picture_state_number(file);
    return number > 0 ? from_cp1252(state.picture_description[number]) : QString();
}

QPoint BoardFocus::centre(int index) const {
    return w_.card_focus[index]->geometry().center();
}

bool BoardFocus::on_board(int index) const {
    return w_.card_focus[index]->isVisibleTo(board_);
}

void BoardFocus::focus_first() {
    CardFocus* first = nullptr;
    for (CardFocus* focus : w_.card_focus) {
        if (!focus->isVisibleTo(board_)) {
            continue;
        }
        const QPoint c = focus->geometry().center();
        if (first == nullptr) {
            first = focus;
            continue;
        }
        const QPoint f = first->geometry().center();
        const bool same_row = std::abs(c.y() - f.y()) <= first->height() / 2;
        if (same_row ? c.x() < f.x() : c.y() < f.y()) {
            first = focus;
        }
    }
    if (first != nullptr) {
        first->setFocus(Qt::OtherFocusReason);
    }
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
    // The view's rectangles are the board's design; its widgets stand at the window's factor.
    const double factor = scale_of(board_);
    const auto at_factor = [factor](const Rect& r) {
        return factor == 1.0 ? to_rect(r)
                             : scaled(QRectF(r.left, r.top, r.width, r.height), factor);
    };
    std::vector<CardFocus*> shown;
    std::vector<CardFocus*> leaving;
    for (int i = 0; i < 12; ++i) {
        const CardView& card = v.cards[i];
        CardFocus* focus = w_.card_focus[i];
        const bool on_board = playing && (card.image.visible || card.capsule_title.visible);
        if (!on_board) {
            leaving.push_back(focus);
            continue;
        }
        QRect frame = at_factor(card.card_border_shape.rect);
        // The zany answers reuse board cards whose selection frames still stand where the
        // round left them; their outline follows their own card frame alone.
        if (card.selection_frame.rect.width > 0 && !zany) {
            frame = frame.united(at_factor(card.selection_frame.rect));
        }
        if (frame.isEmpty()) {
            frame = card.image.visible ? w_.cards[i].image->geometry()
                                       : w_.cards[i].capsule_title->geometry();
        }
        focus->set_card_rect(frame);
        // A text card reads as its text; a picture card does not give its state away.
        // The zany question's answers carry their state's name under the picture.
        QString name;
        const QString described =
            card.image.visible ? picture_description(state_, card.image.file) : QString();
        if ((card.kind == CardKind::Text || zany) && card.capsule_title.visible) {
            name = from_cp1252(card.capsule_title.text);
        } else {
            name = described.isEmpty() ? QStringLiteral("Picture card %1").arg(i + 1)
                                       : QStringLiteral("Picture: ") + described;
            if (card.look == CardLook::Right) {
                // A matched picture shows its state's name, and so says it.
                const QString shown_name = card.capsule_title.visible
                                               ? from_cp1252(card.capsule_title.text).trimmed()
                                               : QString();
                name += shown_name.isEmpty() ? QStringLiteral(", matched")
                                             : QStringLiteral(", ") + shown_name;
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
            // A found pair waiting for its name cannot be picked again.
            state = stage == RoundStage::Naming ? QStringLiteral("already matched")
                                                : QStringLiteral("matched");
            break;
        case CardLook::Wrong:
            state = QStringLiteral("not matched");
            break;
        default:
            // While a name is wanted no card can be picked; the card says so rather than
            // sounding like a button that works.
            if (stage == RoundStage::Naming) {
                state = QStringLiteral("cannot be picked until the name is chosen");
            }
            break;
        }
        // The zany answers reuse board cards: what those cards were is no part of the answer.
        if (zany) {
            state.clear();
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
            // The verdict of the pair just found is "matched"; a judged picture card's name
            // already carries its verdict.
            const QString verdict =
                card.look == CardLook::Right ? QStringLiteral("matched") : state;
            speech.push_back(name.endsWith(verdict) ? name : name + QStringLiteral(", ") + verdict);
        }
        set_visible(focus, true);
        shown.push_back(focus);
    }

    // The focused card leaves last: a focus that moved on to a card about to leave as well
    // would have a screen reader read that card once more.
    std::stable_partition(leaving.begin(), leaving.end(),
                          [](const CardFocus* f) { return !f->hasFocus(); });
    for (CardFocus* focus : leaving) {
        set_visible(focus, false);
    }
    // Tab and Shift+Tab take the cards in reading order: left to right, top to bottom.
    std::stable_sort(shown.begin(), shown.end(), [](const CardFocus* a, const CardFocus* b) {
        const QPoint pa = a->geometry().center();
        const QPoint pb = b->geometry().center();
        return std::abs(pa.y() - pb.y()) > a->height() / 2 ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    // While a name is wanted the name buttons come first, then the cards.
    std::vector<QWidget*> order;
    if (stage == RoundStage::Naming) {
        for (QPushButton* button : w_.correct_choice) {
            if (button->isVisibleTo(board_) && button->isEnabled()) {
                order.push_back(button);
            }
        }
    }
    const bool names_wanted = !order.empty();
    order.insert(order.end(), shown.begin(), shown.end());
    for (std::size_t k = 1; k < order.size(); ++k) {
        QWidget::setTabOrder(order[k - 1], order[k]);
    }
    // A keyboard player who has just matched a pair is taken to the names, as a mouse player's
    // eye is; the verdict has been said from the card first.
    if (names_wanted && last_stage_ != RoundStage::Naming && CardFocus::keyboard_in_use()) {
        const bool on_a_card = std::any_of(shown.begin(), shown.end(),
                                           [](const CardFocus* f) { return !f->hasFocus(); });
        if (on_a_card) {
            order.front()->setFocus(Qt::OtherFocusReason);
        }
    }
    // A keyboard player is taken to the zany question's first answer, as the IQ test takes
    // them to its first, once the question's labels have been said.
    if (zany && last_stage_ != RoundStage::ZanyAsked && last_stage_ != RoundStage::ZanyAnswered &&
        CardFocus::keyboard_in_use() && !shown.empty()) {
        shown.front()->setFocus(Qt::OtherFocusReason);
    }
    last_stage_ = stage;
}
} // namespace tallaroo
