/*
 * Paints rectangles, ovals and the red cross as click-through widgets, and turns a left press and
 * release on a label into one callback. A shape keeps its own rectangle apart from its widget's
 * geometry: set_look and set_shape_rect hold the geometry larger by pad(), and paintEvent uses the
 * same pad to find the shape's edge again.
 */
#include "ScreenShapes.h"

#include "ui/Widgets.h"
#include "ui/WindowScale.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace tallaroo {

ShapeWidget::ShapeWidget(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

// Half the line width, rounded up: a width of 3 gives 2 pixels on each side, so the outer half of
// the line is not clipped. Without an outline the widget is exactly the shape.
int ShapeWidget::pad() const {
    return look_.outline ? (look_.line_width + 1) / 2 : 0;
}

void ShapeWidget::set_look(const Look& look) {
    if (look == look_) {
        return;
    }
    // Only these two values enter pad(), so a new colour or fill repaints without touching the
    // geometry. look_ must be stored before set_shape_rect runs, which reads the new pad from it.
    const bool moved = look.line_width != look_.line_width || look.outline != look_.outline;
    look_ = look;
    if (moved) {
        set_shape_rect(shape_rect_);
    }
    update();
}

void ShapeWidget::set_shape_rect(const QRect& rect) {
    shape_rect_ = rect;
    const int p = pad();
    const QRect outer = rect.adjusted(-p, -p, p, p);
    if (geometry() != outer) {
        setGeometry(outer);
    }
}

void ShapeWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int p = pad();
    // The edge of the shape itself, in this widget's coordinates.
    const QRectF edge(p, p, shape_rect_.width(), shape_rect_.height());
    if (look_.oval) {
        painter.setRenderHint(QPainter::Antialiasing);
    }
    if (look_.filled) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(look_.fill);
        if (look_.oval) {
            painter.drawEllipse(edge);
        } else {
            painter.drawRect(edge);
        }
    }
    if (look_.outline && look_.line_width > 0) {
        QPen pen(look_.line, look_.line_width);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // An odd pen width straddles pixel edges; the half-pixel shift keeps it crisp.
        const double shift = (look_.line_width % 2 == 1) ? 0.5 : 0.0;
        // With a width of 3 the pad is 2 and the line runs at 2.5, covering 1 to 4.
        const QRectF line = edge.adjusted(shift, shift, -shift, -shift);
        if (look_.oval) {
            painter.drawEllipse(line);
        } else {
            painter.drawRect(line);
        }
    }
}

RedCrossWidget::RedCrossWidget(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void RedCrossWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double w = width();
    const double h = height();
    const double stroke = std::min(w, h) * 0.16;
    // Two bars with rounded ends and a dark rim, so the cross reads on any picture.
    QPainterPath cross;
    cross.moveTo(stroke, stroke);
    cross.lineTo(w - stroke, h - stroke);
    cross.moveTo(w - stroke, stroke);
    cross.lineTo(stroke, h - stroke);
    QPen rim(QColor(120, 0, 0), stroke + 4 * scale_of(this), Qt::SolidLine, Qt::RoundCap);
    painter.strokePath(cross, rim);
    QPen bar(QColor(230, 0, 0), stroke, Qt::SolidLine, Qt::RoundCap);
    painter.strokePath(cross, bar);
}

ClickLabel::ClickLabel(QWidget* parent) : QLabel(parent) {
    show_as_plain_text(this);
}

void ClickLabel::mousePressEvent(QMouseEvent* event) {
    // A press of another button clears this, so a right press while the left is held cancels the
    // click.
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    if (click && on_click) {
        on_click();
    }
}

} // namespace tallaroo
