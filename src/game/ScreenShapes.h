#pragma once

#include <QColor>
#include <QLabel>
#include <QWidget>
#include <functional>

namespace tallaroo {

// A rectangle or oval outline with an optional fill, as the game's shape controls draw it.
// The outline is centred on the shape's edge, so the widget reaches half a line width
// beyond the shape on every side; place it with set_shape_rect. Shapes never take clicks.
class ShapeWidget : public QWidget {
public:
    explicit ShapeWidget(QWidget* parent = nullptr);

    struct Look {
        bool oval = false;
        bool outline = true;
        int line_width = 1;
        QColor line = Qt::black;
        bool filled = false;
        QColor fill = Qt::white;
        bool operator==(const Look&) const = default;
    };

    void set_look(const Look& look);
    const Look& look() const { return look_; }
    // The shape's own rectangle in the parent's pixels.
    void set_shape_rect(const QRect& rect);
    QRect shape_rect() const { return shape_rect_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int pad() const;
    Look look_;
    QRect shape_rect_;
};

// The large red cross laid over a wrong zany card, stretched to its rectangle.
class RedCrossWidget : public QWidget {
public:
    explicit RedCrossWidget(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A label that reports a left click released over it; whether the click counts is the
// screen's decision (it looks at the pointer the label shows).
class ClickLabel : public QLabel {
public:
    explicit ClickLabel(QWidget* parent = nullptr);
    std::function<void()> on_click;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
};

} // namespace tallaroo
