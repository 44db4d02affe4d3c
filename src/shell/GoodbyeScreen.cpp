/*
 * Builds the farewell window and leads the ways out of it to one call, the navigator's
 * end_program(): Enter clicks the Exit button, the button's click makes the call, and so does the
 * close event. Painting takes one of two paths. At the designed size the shared pixmap from
 * goodbye_picture() is drawn directly; at another size a copy made for that size is drawn and kept
 * until picture_ratio() changes.
 */
#include "GoodbyeScreen.h"

#include "SplashPicture.h"
#include "ui/ScreenContext.h"
#include "ui/Widgets.h"
#include "ui/WindowScale.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <cmath>

namespace tallaroo {

namespace {
constexpr int form_width = 480;
constexpr int form_height = 300;
} // namespace

// Loads or paints the picture on the first call and keeps it in a function-local static, so later
// calls hand out the same pixmap. The first call has to come after the Qt application object
// exists, because a QPixmap needs it.
QPixmap goodbye_picture() {
    static const QPixmap picture = [] {
        QPixmap loaded = shell_picture(QStringLiteral("goodbye.png"));
        if (!loaded.isNull()) {
            return loaded;
        }
        QPixmap fallback(form_width, form_height);
        QPainter p(&fallback);
        QLinearGradient dusk(0, 0, 0, form_height);
        dusk.setColorAt(0, QColor(0, 60, 70));
        dusk.setColorAt(1, QColor(0, 128, 128));
        p.fillRect(fallback.rect(), dusk);
        return fallback;
    }();
    return picture;
}

GoodbyeScreen::GoodbyeScreen(ScreenContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      context_(context) {
    setObjectName(QStringLiteral("Good_bye_form"));
    setWindowTitle(QStringLiteral("  Tallaroo"));
    init_window_scale(this, QSize(form_width, form_height), WindowRole::Main);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    // Fills whatever the picture leaves uncovered, in the same teal the fallback gradient ends
    // with.
    palette.setColor(QPalette::Window, QColor(0, 128, 128));
    setPalette(palette);

    const QFont comic = make_font(QStringLiteral("Comic Sans MS"), 14.25);
    auto* goodbye = new_label(QStringLiteral("Goodbye, ") +
                                  from_cp1252(context_.state.greeting_name) + QStringLiteral("!!!"),
                              this);
    goodbye->setObjectName(QStringLiteral("goodbye_label"));
    auto* enjoy = new_label(QStringLiteral("Hope you enjoyed playing!"), this);
    enjoy->setObjectName(QStringLiteral("enjoy_label"));
    int top = 26;
    for (QLabel* label : {goodbye, enjoy}) {
        set_design_font(label, comic);
        label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
        label->setAlignment(Qt::AlignCenter);
        // The first label spans 26 to 60 and the second 64 to 98, which leaves 18 units above the
        // button at 116.
        place(label, 10, top, form_width - 20, 34);
        top += 38;
    }

    setWindowModality(Qt::ApplicationModal);

    auto* exit = new QPushButton(QStringLiteral("Exit"), this);
    exit_ = exit;
    exit->setObjectName(QStringLiteral("CONTINUE_COMMAND"));
    set_design_font(exit, make_font(QStringLiteral("Arial"), 9.75));
    set_design_style(exit, QStringLiteral("QPushButton { background: #c0c0c0; color: black; "
                                          "border: 1px solid #606060; border-radius: 3px; }"));
    place(exit, (form_width - 90) / 2, 116, 90, 28);
    set_clickable(exit, true);
    connect(exit, &QPushButton::clicked, this, [this] { context_.navigator.end_program(); });

    centre_on_screen(this);
}

void GoodbyeScreen::closeEvent(QCloseEvent* event) {
    event->accept();
    context_.navigator.end_program();
}

// Return is the main key and Enter the one on the keypad. A plain QWidget, unlike a QDialog, has
// no default button that Enter would press, so the window passes the key on to Exit itself.
void GoodbyeScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        exit_->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void GoodbyeScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    activateWindow();
    exit_->setFocus(Qt::OtherFocusReason);
}

void GoodbyeScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (is_designed_size(this)) {
        p.drawPixmap(rect(), goodbye_picture());
        return;
    }
    // The copy is rebuilt when there is none yet or the ratio has moved by more than rounding
    // noise, so plain repaints reuse it.
    if (picture_.isNull() || std::abs(picture_ratio_ - picture_ratio(this)) > 1e-9) {
        const QPixmap best = best_picture(":/shell/goodbye.png", picture_ratio(this));
        picture_ = picture_for_size(best.isNull() ? goodbye_picture() : best,
                                    QSize(form_width, form_height), this);
        picture_ratio_ = picture_ratio(this);
    }
    p.drawPixmap(content_rect(this), picture_);
}

} // namespace tallaroo

#include "moc_GoodbyeScreen.cpp"
