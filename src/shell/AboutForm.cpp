/*
 * Shows the product name, version and maker as labels over the splash picture, in a frameless
 * window that Escape or a click closes, except for a click on the version or company label.
 */
#include "AboutForm.h"

#include "StartupForm.h"
#include "ui/Widgets.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace tallaroo {

namespace {
QLabel* caption(QWidget* parent, const char* name, const QString& text, const QFont& font, int top,
                int height) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    // Runs after the font and style sheet are set, because the measured width places the label: a
    // text 200 wide starts at (536 - 200) / 2 = 168. The measured height is dropped for the one
    // passed in.
    label->adjustSize();
    // Only the text itself is the label, so a click beside it lands on the picture.
    label->setGeometry((536 - label->width()) / 2, top, label->width(), height);
    return label;
}
} // namespace

AboutForm::AboutForm(AppContext&, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("about_form"));
    setAccessibleName(QStringLiteral("About Tallaroo"));
    setFixedSize(536, 284);
    caption(this, "Label4", QStringLiteral("Kestrand Software's"),
            make_font(QStringLiteral("Arial"), 14, true), 48, 30);
    caption(this, "Label1", QStringLiteral("Tallaroo"),
            make_font(QStringLiteral("Times New Roman"), 48, true, true), 82, 80);
    // This label and the next are kept as members because mousePressEvent has to recognise them.
    version_label_ = caption(this, "Label5", QStringLiteral("Version 2.0"),
                             make_font(QStringLiteral("Arial"), 12, true), 178, 24);
    company_label_ = caption(this, "Label6", QStringLiteral("Kestrand Software"),
                             make_font(QStringLiteral("Arial"), 12), 206, 24);
    centre_on_screen(this);
}

void AboutForm::keyPressEvent(QKeyEvent* event) {
    // The window has no title bar and so no close box: Escape is the keyboard's way out.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void AboutForm::mousePressEvent(QMouseEvent* event) {
    // A plain text label passes mouse presses on to its parent, so clicks on the captions arrive
    // here too. childAt gives the label under the pointer, or null over the bare picture, and null
    // closes the window.
    const QWidget* target = childAt(event->position().toPoint());
    if (target == version_label_ || target == company_label_) {
        return;
    }
    close();
}

void AboutForm::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawPixmap(rect(), splash_picture());
}

} // namespace tallaroo
