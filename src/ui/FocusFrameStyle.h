#pragma once

#include <QColor>
#include <QProxyStyle>

class QPainter;

namespace tallaroo {

// The program's one focus mark: a frame of two rings just inside the edge of the control that
// has the keyboard focus, a dark ring outside and a light one inside it, each
// ring_design_width design pixels wide at the window's factor. Whatever a control and its
// surroundings look like, one of the two rings differs from what it covers by at least 3:1,
// so the mark is seen on white cards and on the score summary's navy alike.
//
// Buttons, radio buttons, check boxes, combo boxes, text boxes and lists get it from a ring
// laid over them that follows the keyboard focus, so that a control painted by a style sheet
// of its own is marked too; the game's cards draw the same rings themselves. Everything else
// paints as the application's style does, but the faint focus rectangles the mark replaces.
class FocusFrameStyle : public QProxyStyle {
public:
    static constexpr int ring_design_width = 2;
    static constexpr QRgb outer_ring = 0xff000000; // black
    static constexpr QRgb inner_ring = 0xffffffff; // white

    // Paints as `base` does (taking it over), but for the focus mark.
    explicit FocusFrameStyle(QStyle* base) : QProxyStyle(base) {}

    // The rings inside rect, each ring_width(widget) wide.
    static void draw_focus_frame(QPainter* painter, const QRect& rect, const QWidget* widget);
    static int ring_width(const QWidget* widget);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
};

// Makes it the application's style and lets the focus frame follow the keyboard, once; every
// window built after it shows the mark. apply_interface_fonts calls it, before the fonts.
void install_focus_frame_style();

} // namespace tallaroo
