/*
 * Lays a transparent widget over a card to give it keyboard focus, an outline and a button role
 * for screen readers. Keys reach keyPressEvent, which hands them to the on_activate and on_move
 * callbacks; a screen reader's press takes the same on_activate. One flag, keyboard_used, is
 * shared by all cards and written by the event filter, the key and focus handlers and
 * set_keyboard_in_use. Painting reads it together with the focus.
 */
#include "CardFocus.h"

#include "ui/FocusFrameStyle.h"
#include "ui/WindowScale.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>

namespace tallaroo {

namespace {

bool keyboard_used = false;

// Whether the player is using the keyboard, from the last key or mouse press anywhere in the
// program: a screen that a key opened shows the outline from its first frame.
class InputWatcher : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            keyboard_used = true;
        } else if (event->type() == QEvent::MouseButtonPress) {
            keyboard_used = false;
        }
        // False lets the event go on to its target; the filter only watches.
        return false;
    }
};

// A card reads as a button that can be pressed, like the buttons beside it.
class CardFocusAccessible : public QAccessibleWidget {
public:
    explicit CardFocusAccessible(CardFocus* card) : QAccessibleWidget(card, QAccessible::Button) {}

    QStringList actionNames() const override {
        return QStringList{pressAction(), setFocusAction()};
    }
    void doAction(const QString& action) override {
        auto* card = static_cast<CardFocus*>(widget());
        // A press with no on_activate set goes to the base class, as the focus action does.
        if (action == pressAction() && card->on_activate) {
            card->on_activate();
        } else {
            QAccessibleWidget::doAction(action);
        }
    }
};

QAccessibleInterface* card_focus_accessible(const QString& class_name, QObject* object) {
    if (class_name == QLatin1String("tallaroo::CardFocus") && object->isWidgetType()) {
        return new CardFocusAccessible(static_cast<CardFocus*>(object));
    }
    return nullptr;
}

} // namespace

CardFocus::CardFocus(QWidget* parent) : QWidget(parent) {
    // The static initialiser runs for the first card alone, so there is one factory and one
    // watcher. The QCoreApplication must exist by then; as the watcher's parent it also deletes
    // it.
    static const bool installed = [] {
        QAccessible::installFactory(card_focus_accessible);
        QCoreApplication::instance()->installEventFilter(
            new InputWatcher(QCoreApplication::instance()));
        return true;
    }();
    (void)installed;
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void CardFocus::set_card_rect(const QRect& frame) {
    const double f = scale_of(this);
    // The widget outgrows the frame by the gap plus the outline, which keeps at least one pixel at
    // small factors. With out at 5, a 100 by 80 frame gives a widget of 110 by 90.
    const int out = scaled(outline_gap, f) + std::max(1, scaled(outline_width, f));
    const QRect rect = frame.adjusted(-out, -out, out, out);
    if (geometry() != rect) {
        setGeometry(rect);
    }
}

bool CardFocus::outline_shown() const {
    return hasFocus() && keyboard_used;
}

void CardFocus::set_keyboard_in_use(bool in_use) {
    keyboard_used = in_use;
}

bool CardFocus::keyboard_in_use() {
    return keyboard_used;
}

void CardFocus::paintEvent(QPaintEvent*) {
    if (!outline_shown()) {
        return;
    }
    // The program's focus mark, in the band just outside the card's frame.
    QPainter painter(this);
    FocusFrameStyle::draw_focus_frame(&painter, rect(), this);
}

void CardFocus::keyPressEvent(QKeyEvent* event) {
    const bool was_in_use = keyboard_used;
    keyboard_used = true;
    if (!was_in_use) {
        update();
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // A held key activates once, since its repeats are dropped here.
        if (on_activate && !event->isAutoRepeat()) {
            on_activate();
        }
        return;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (on_move) {
            // The comparison counts as 1 or 0, so Right gives dx 1 and dy 0, and Up gives dx 0 and
            // dy -1.
            const int dx = event->key() == Qt::Key_Left ? -1 : event->key() == Qt::Key_Right;
            const int dy = event->key() == Qt::Key_Up ? -1 : event->key() == Qt::Key_Down;
            on_move(dx, dy);
        }
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void CardFocus::focusInEvent(QFocusEvent* event) {
    // Focus set by code, as BoardFocus does with OtherFocusReason, leaves the flag as it is.
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason) {
        keyboard_used = true;
    }
    // Neighbouring focus stops could otherwise cover the band outside this card's frame.
    raise();
    update();
    QWidget::focusInEvent(event);
}

void CardFocus::focusOutEvent(QFocusEvent* event) {
    update();
    QWidget::focusOutEvent(event);
}

} // namespace tallaroo

#include "moc_CardFocus.cpp"
