#include "FocusFrameStyle.h"

#include "WindowScale.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QRadioButton>
#include <QStyleFactory>
#include <QStyleOption>
#include <algorithm>
#include <cmath>

namespace tallaroo {

namespace {

// The controls the focus frame is laid over; the cards of the game boards draw their own.
bool framed(const QWidget* widget) {
    return qobject_cast<const QAbstractButton*>(widget) != nullptr ||
           qobject_cast<const QComboBox*>(widget) != nullptr ||
           qobject_cast<const QLineEdit*>(widget) != nullptr ||
           qobject_cast<const QAbstractScrollArea*>(widget) != nullptr;
}

// The program's one focus ring, laid over whatever control has the keyboard: a widget of the
// control's parent, just above the control in the stacking order (so that a panel shown over
// the control hides it too), that takes no input and paints only its rings.
class FocusRing : public QWidget {
public:
    explicit FocusRing(QWidget* parent) : QWidget(parent) {
        hide();
        setObjectName(QStringLiteral("focus_frame"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

    void follow(QWidget* control) {
        if (control_ != nullptr) {
            control_->removeEventFilter(this);
        }
        control_ = control;
        if (control_ == nullptr) {
            hide();
            return;
        }
        control_->installEventFilter(this);
        place();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == control_) {
            switch (event->type()) {
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::Hide:
            case QEvent::ZOrderChange:
                place();
                break;
            default:
                break;
            }
        }
        return false;
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        FocusFrameStyle::draw_focus_frame(&painter, rect(), control_);
    }

private:
    void place() {
        QWidget* parent = control_->parentWidget();
        if (parent == nullptr || !control_->isVisible()) {
            hide();
            return;
        }
        if (parentWidget() != parent) {
            setParent(parent);
        }
        const int margin = margin_for(control_);
        const QRect rect = control_->geometry().adjusted(-margin, -margin, margin, margin);
        setGeometry(rect);
        const int w = FocusFrameStyle::ring_width(control_);
        setMask(QRegion(QRect(QPoint(0, 0), rect.size()))
                    .subtracted(QRegion(
                        QRect(QPoint(0, 0), rect.size()).adjusted(2 * w, 2 * w, -2 * w, -2 * w))));
        // Just above the control: whatever lay over it still does.
        const QObjectList& stack = parent->children();
        bool placed = false;
        for (qsizetype i = stack.indexOf(control_) + 1; i < stack.size(); ++i) {
            auto* above = qobject_cast<QWidget*>(stack[i]);
            if (above != nullptr && above != this && !above->isWindow()) {
                stackUnder(above);
                placed = true;
                break;
            }
        }
        if (!placed) {
            raise();
        }
        show();
        update();
    }
    // A radio button's or check box's ring would run through its indicator, and those stand
    // clear of their neighbours, so theirs goes round them.
    static int margin_for(const QWidget* control) {
        const bool indicator = qobject_cast<const QRadioButton*>(control) != nullptr ||
                               qobject_cast<const QCheckBox*>(control) != nullptr;
        return indicator ? 2 * FocusFrameStyle::ring_width(control) : 0;
    }

    QPointer<QWidget> control_;
};

void follow_focus(QWidget* now) {
    static QPointer<FocusRing> ring;
    const bool wanted = now != nullptr && framed(now) && now->window() != now;
    if (!ring) {
        if (!wanted) {
            return;
        }
        // Made in the control's window, so that it goes with it.
        ring = new FocusRing(now->parentWidget());
    }
    ring->follow(wanted ? now : nullptr);
}

} // namespace

int FocusFrameStyle::ring_width(const QWidget* widget) {
    const double factor = widget != nullptr ? scale_of(widget) : 1.0;
    return std::max(ring_design_width, static_cast<int>(std::lround(ring_design_width * factor)));
}

void FocusFrameStyle::draw_focus_frame(QPainter* painter, const QRect& rect,
                                       const QWidget* widget) {
    const int w = ring_width(widget);
    if (rect.width() < 4 * w || rect.height() < 4 * w) {
        return;
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    const auto ring = [painter, w](const QRect& r, QRgb colour) {
        const QColor c = QColor::fromRgba(colour);
        painter->fillRect(QRect(r.left(), r.top(), r.width(), w), c);
        painter->fillRect(QRect(r.left(), r.bottom() - w + 1, r.width(), w), c);
        painter->fillRect(QRect(r.left(), r.top() + w, w, r.height() - 2 * w), c);
        painter->fillRect(QRect(r.right() - w + 1, r.top() + w, w, r.height() - 2 * w), c);
    };
    ring(rect, outer_ring);
    ring(rect.adjusted(w, w, -w, -w), inner_ring);
    painter->restore();
}

void FocusFrameStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                    QPainter* painter, const QWidget* widget) const {
    // The focus frame replaces the style's own faint focus rectangles.
    if (element == PE_FrameFocusRect && framed(widget)) {
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void install_focus_frame_style() {
    static const bool installed = [] {
        // Over the style the application had, so that nothing else changes look.
        QApplication::setStyle(
            new FocusFrameStyle(QStyleFactory::create(QApplication::style()->name())));
        QObject::connect(qApp, &QApplication::focusChanged, qApp,
                         [](QWidget*, QWidget* now) { follow_focus(now); });
        return true;
    }();
    (void)installed;
}

} // namespace tallaroo
