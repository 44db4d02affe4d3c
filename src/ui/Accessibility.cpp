#include "Accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

namespace tallaroo {

namespace {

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

QAccessibleInterface* accessible_for(const QString&, QObject* object) {
    if (!object->isWidgetType()) {
        return nullptr;
    }
    auto* widget = static_cast<QWidget*>(object);
    if (widget->isWindow() && widget->windowType() == Qt::Window &&
        qobject_cast<QDialog*>(widget) == nullptr && qobject_cast<QMenu*>(widget) == nullptr &&
        widget->metaObject()->className() != QLatin1String("QWidget")) {
        return new WindowAccessible(widget);
    }
    return nullptr;
}

} // namespace

void install_accessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(accessible_for);
        return true;
    }();
    (void)installed;
}

void open_menus_on_f10(QMenuBar* menu_bar, QWidget* window) {
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), window);
    f10->setContext(Qt::WindowShortcut);
    QObject::connect(f10, &QShortcut::activated, menu_bar, [menu_bar] {
        const QList<QAction*> menus = menu_bar->actions();
        if (!menus.isEmpty()) {
            menu_bar->setActiveAction(menus.first());
        }
    });
}

void announce_changes(QLabel* label) {
    // Qt's own factory answers for every QLabel before any installed later, so the label's
    // interface is registered here, before anything asks for it.
    QAccessible::registerAccessibleInterface(new AnnouncedLabel(label));
}

} // namespace tallaroo
