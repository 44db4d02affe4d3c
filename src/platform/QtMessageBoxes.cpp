/*
 * Builds modal message boxes with Qt and turns the player's click into a MessageAnswer. Both show
 * methods get their box from make_message_box, run it, and read the result while they still own
 * it. The builder fixes the font and text before keep_lines_whole measures them, so a later change
 * to either would leave the width wrong.
 */
#include "QtServices.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <cmath>
#include <memory>

namespace tallaroo {

void keep_lines_whole(QMessageBox& box) {
    // The box would wrap at half the screen's width; the messages come broken into lines
    // already, so the text is given the width of its longest line, as far as the screen has
    // room beside the icon.
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    // The label is found by the name Qt gives it inside the box. If no child has that name, the
    // box keeps Qt's own wrapping.
    if (label == nullptr) {
        return;
    }
    // The label takes the box's font only once polished.
    box.ensurePolished();
    label->ensurePolished();
    const QFontMetrics metrics(label->font());
    int widest = 0;
    for (const QString& line : box.text().split(QChar('\n'))) {
        widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    const QScreen* screen =
        box.screen() != nullptr ? box.screen() : QGuiApplication::primaryScreen();
    // 120 pixels are held back for the icon and borders. On a screen 1920 wide the room is 1800: a
    // longest line of 700 gives a minimum width of 702, one of 2000 gives 1800. With no screen
    // known, the widest line is its own limit.
    const int room = screen != nullptr ? screen->availableGeometry().width() - 120 : widest;
    label->setMinimumWidth(std::min(widest + 2, room));
}

std::unique_ptr<QMessageBox> make_message_box(const std::string& text, const std::string& title,
                                              MessageIcon icon, MessageButtons buttons,
                                              MessageAnswer default_button, bool put_away_box) {
    // Null when no window of the program is active; the box then has no parent and keeps the
    // desktop's font size.
    QWidget* over = QApplication::activeWindow();
    auto owned = std::make_unique<QMessageBox>(over);
    QMessageBox& box = *owned;
    // A box over a zoomed window reads at the window's size (the factor the window's scale
    // keeps on it; without one the box keeps the desktop's size).
    const double factor =
        over != nullptr ? over->window()->property("tallaroo_scale").toDouble() : 0.0;
    // An unset property reads as 0 and fails the first test; a factor of 1, give or take rounding,
    // needs no new font. At 1.5, a 10 point font becomes 15.
    if (factor > 0 && std::abs(factor - 1.0) > 1e-9) {
        QFont font = QApplication::font(&box);
        font.setPointSizeF(font.pointSizeF() * factor);
        box.setFont(font);
    }
    box.setWindowTitle(QString::fromStdString(title));
    // By default Qt guesses from the text whether it is markup, and would swallow anything that
    // looks like a tag.
    box.setTextFormat(Qt::PlainText);
    box.setText(QString::fromStdString(text));
    switch (icon) {
    case MessageIcon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case MessageIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case MessageIcon::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case MessageIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case MessageIcon::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    }
    if (buttons == MessageButtons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        // Anything but No, even Ok, makes Yes the default here.
        box.setDefaultButton(default_button == MessageAnswer::No ? QMessageBox::No
                                                                 : QMessageBox::Yes);
        // Escape and closing the window both count as No.
        box.setEscapeButton(QMessageBox::No);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
    }
    if (put_away_box) {
        // The box takes ownership of the check box and deletes it with itself.
        box.setCheckBox(new QCheckBox(QString::fromLatin1(put_away_caption)));
    }
    keep_lines_whole(box);
    return owned;
}

MessageAnswer QtMessageBoxes::show(const std::string& text, const std::string& title,
                                   MessageIcon icon, MessageButtons buttons,
                                   MessageAnswer default_button) {
    const std::unique_ptr<QMessageBox> box =
        make_message_box(text, title, icon, buttons, default_button);
    // Blocks until the box is closed, while the program's events go on being handled.
    const int answer = box->exec();
    if (buttons == MessageButtons::Ok) {
        return MessageAnswer::Ok;
    }
    return answer == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
}

MessageAnswer QtMessageBoxes::show_with_put_away(const std::string& text, const std::string& title,
                                                 MessageIcon icon, MessageButtons buttons,
                                                 MessageAnswer default_button, bool& put_away) {
    const std::unique_ptr<QMessageBox> box =
        make_message_box(text, title, icon, buttons, default_button, true);
    const int answer = box->exec();
    // Read after exec, so it holds the final state of the tick, whichever way the box was closed.
    put_away = box->checkBox() != nullptr && box->checkBox()->isChecked();
    if (buttons == MessageButtons::Ok) {
        return MessageAnswer::Ok;
    }
    return answer == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
}

} // namespace tallaroo
