/*
 * Supplies what screen readers are told about windows and labels, and opens the menu bar from the
 * keyboard. Windows are served by a factory that Qt calls on demand, while announced labels have
 * their interface registered one by one. Announcer builds on the second way: it keeps an unpainted
 * label and hides and shows it again for each message. A message meant for a window that is still
 * opening waits in an event filter until that window becomes active.
 */
#include "Accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QShortcut>

namespace tallaroo {

namespace {

// An accessible name set on the window wins; otherwise the title is read at each query, so a title
// changed later is reported without further work.
class WindowAccessible : public QAccessibleWidget {
public:
    explicit WindowAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            return widget()->windowTitle();
        }
        return QAccessibleWidget::text(t);
    }
};

// The label's text serves as the name unless an accessible name is set. The cast in text() holds
// because the constructor takes nothing but a QLabel.
class AnnouncedLabel : public QAccessibleWidget {
public:
    explicit AnnouncedLabel(QLabel* label) : QAccessibleWidget(label, QAccessible::Notification) {}
    QString text(QAccessible::Text t) const override {
        const auto* label = static_cast<const QLabel*>(widget());
        if (t == QAccessible::Name && label->accessibleName().isEmpty()) {
            return label->text();
        }
        return QAccessibleWidget::text(t);
    }
};

// A null result means this factory has no answer and leaves the object to Qt's other factories.
QAccessibleInterface* accessible_for(const QString&, QObject* object) {
    if (!object->isWidgetType()) {
        return nullptr;
    }
    auto* widget = static_cast<QWidget*>(object);
    // Only top-level windows of a class of their own qualify. Dialogs, menus and plain QWidget
    // windows keep the interface Qt gives them.
    if (widget->isWindow() && widget->windowType() == Qt::Window &&
        qobject_cast<QDialog*>(widget) == nullptr && qobject_cast<QMenu*>(widget) == nullptr &&
        widget->metaObject()->className() != QLatin1String("QWidget")) {
        return new WindowAccessible(widget);
    }
    return nullptr;
}

} // namespace

void install_accessibility() {
    // A local static is initialised on the first call alone, so every screen may call this and the
    // factory is still installed once.
    static const bool installed = [] {
        QAccessible::installFactory(accessible_for);
        return true;
    }();
    (void)installed;
}

namespace {

// The menu bar's own keyboard mode (the first menu marked, the arrows and Enter working on the
// bar) comes with a tap of Alt where the style allows it; this style allows it and paints as
// the application's style does.
class AltKeyStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        if (hint == QStyle::SH_MenuBar_AltKeyNavigation) {
            return 1;
        }
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

} // namespace

void open_menus_on_f10(QMenuBar* menu_bar, QWidget* window) {
    auto* style = new AltKeyStyle;
    // QWidget::setStyle does not take ownership, so the menu bar is made the parent and the style
    // is destroyed along with it.
    style->setParent(menu_bar);
    menu_bar->setStyle(style);
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), window);
    f10->setContext(Qt::WindowShortcut);
    // The menu bar is the connection's context, so the connection ends when the bar is destroyed.
    // The window is the shortcut's parent and so outlives it, which keeps the captured pointer
    // valid.
    QObject::connect(f10, &QShortcut::activated, menu_bar, [window] {
        // F10 is the tap of Alt by another name.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
        // sendEvent delivers at once and does not take ownership, so the events can live on the
        // stack. The press has to come before the release for the pair to count as a tap.
        QCoreApplication::sendEvent(window, &press);
        QCoreApplication::sendEvent(window, &release);
    });
}

namespace {

class UnpaintedLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    // Painting nothing is different from being hidden: the label still counts as shown, which a
    // notification needs.
    void paintEvent(QPaintEvent*) override {}
};

} // namespace

Announcer::Announcer(QWidget* parent) : label_(new UnpaintedLabel(parent)) {
    label_->setObjectName(QStringLiteral("announcer"));
    // Plain text keeps a message that holds markup characters from being read as rich text.
    label_->setTextFormat(Qt::PlainText);
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    label_->setGeometry(0, 0, 1, 1);
    label_->hide();
    announce_changes(label_);
}

namespace {

// Runs its action once, the first time its window becomes the active one.
class FirstActivation : public QObject {
public:
    FirstActivation(QWidget* window, std::function<void()> action)
        : QObject(window), window_(window), action_(std::move(action)) {
        // The window is both the parent and the watched object, so a window destroyed before it
        // was ever active takes the waiting action with it.
        window->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::ActivationChange &&
            window_->isActiveWindow() && action_) {
            // The filter is removed and the action emptied before it runs, so another activation
            // during the action cannot start it again. The action runs from a local copy,
            // independent of this object's deletion.
            window_->removeEventFilter(this);
            const auto action = std::move(action_);
            action_ = nullptr;
            deleteLater();
            action();
        }
        // The event is only observed; returning false lets the window handle it as usual.
        return false;
    }

private:
    QWidget* window_;
    std::function<void()> action_;
};

} // namespace

// The text is asked for at activation, not at this call, so it can reflect what the window shows
// by then. The announcer is captured by pointer and must still exist when the window first becomes
// active.
void Announcer::say_once_active(QWidget* window, std::function<QString()> text) {
    new FirstActivation(window, [this, text = std::move(text)] {
        const QString said = text();
        if (!said.isEmpty()) {
            say(said);
        }
    });
}

void Announcer::say(const QString& text) {
    // show() on a label already visible does nothing, so it is hidden first to make each message,
    // even a repeated one, appear anew.
    label_->hide();
    label_->setText(text);
    label_->show();
}

// Parts that are blank are skipped. For example "Level   S", "" and "Right!" become "Level S.
// Right!".
QString as_sentences(const QStringList& parts) {
    QString said;
    for (const QString& part : parts) {
        const QString sentence = part.simplified();
        if (sentence.isEmpty()) {
            continue;
        }
        if (!said.isEmpty()) {
            said += QLatin1Char(' ');
        }
        said += sentence;
        if (!sentence.endsWith(QLatin1Char('.')) && !sentence.endsWith(QLatin1Char('!')) &&
            !sentence.endsWith(QLatin1Char('?'))) {
            said += QLatin1Char('.');
        }
    }
    return said;
}

void announce_changes(QLabel* label) {
    // Qt's own factory answers for every QLabel before any installed later, so the label's
    // interface is registered here, before anything asks for it.
    QAccessible::registerAccessibleInterface(new AnnouncedLabel(label));
}

} // namespace tallaroo
