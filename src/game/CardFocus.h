#pragma once

#include "ui/FocusFrameStyle.h"

#include <QWidget>
#include <functional>

namespace tallaroo {

// The keyboard's way onto one card of the board: a focus stop laid over the card that the
// mouse passes through. Enter or Space acts as a click on the card; the arrow keys move to the
// nearest card that way. While it has the focus and the keyboard is in use it draws the
// program's focus mark (FocusFrameStyle) just outside the card's frame, leaving the frame's own
// colours and widths as they are. Screen readers see it as a button named by the card's text.
class CardFocus : public QWidget {
    Q_OBJECT
public:
    // How far the outline stands outside the card's frame, and its width: the mark's two
    // rings, with one pixel left clear between them and the frame.
    static constexpr int outline_gap = 1;
    static constexpr int outline_width = 2 * FocusFrameStyle::ring_design_width;

    explicit CardFocus(QWidget* parent);

    std::function<void()> on_activate;
    std::function<void(int dx, int dy)> on_move;

    // Lays the focus stop over the card's frame.
    void set_card_rect(const QRect& frame);
    // True while the outline is drawn.
    bool outline_shown() const;

    // Whether the player is using the keyboard: set by a key on a card, cleared by a click.
    // The outline shows only then, so that mouse play looks as it always did.
    static void set_keyboard_in_use(bool in_use);
    static bool keyboard_in_use();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

} // namespace tallaroo
