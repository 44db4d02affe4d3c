/*
 * Shows the splash picture with its captions in a frameless tool window, which closes on Escape or
 * on a click outside two of the captions. The constructor keeps those two labels so that
 * mousePressEvent can tell them apart.
 */
#include "AboutScreen.h"

#include "SplashPicture.h"
#include "ui/Widgets.h"
#include "ui/WindowScale.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace tallaroo {

AboutScreen::AboutScreen(ScreenContext&, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("about_form"));
    setAccessibleName(QStringLiteral("About Tallaroo"));
    init_window_scale(this, splash_size, WindowRole::Fixed);
    const SplashCaptions captions =
        add_splash_captions(this, "Label4", "Label1", "Label5", "Label6");
    version_label_ = captions.version;
    company_label_ = captions.company;
    centre_on_screen(this);
}

void AboutScreen::keyPressEvent(QKeyEvent* event) {
    // The window has no title bar and so no close box: Escape is the keyboard's way out.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void AboutScreen::mousePressEvent(QMouseEvent* event) {
    // Over the bare picture childAt gives null, which matches neither label, so the click closes
    // the window. The version and company captions let a click pass without effect.
    const QWidget* target = childAt(event->position().toPoint());
    if (target == version_label_ || target == company_label_) {
        return;
    }
    close();
}

void AboutScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawPixmap(rect(), splash_picture_for(this));
}

} // namespace tallaroo

#include "moc_AboutScreen.cpp"
