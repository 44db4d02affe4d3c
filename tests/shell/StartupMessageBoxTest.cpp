// The start-up messages come broken into lines; on an 800-pixel-wide screen each line must
// stay whole in the message box, at 96 dpi and at 120 dpi.
#include "platform/QtServices.h"
#include "shell/Startup.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <gtest/gtest.h>

namespace tallaroo {
namespace {

// Builds message boxes with make_message_box and inspects the Qt widgets inside them; no box is
// run modally or answered. The first test shows each start-up text and compares its label's
// laid-out height with the height of the same text when nothing wraps. The other two read
// properties of boxes that are not shown. The size test needs a primary screen exactly 800 pixels
// wide and stops at once on another.
TEST(StartupMessageBox, KeepsEveryLineWholeOnAnEightHundredPixelScreen) {
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().width(), 800);
    for (const std::string* text : {&display_message_text(), &font_message_text()}) {
        const auto box = make_message_box(*text, "Tallaroo", MessageIcon::Warning,
                                          MessageButtons::YesNo, MessageAnswer::Yes);
        box->show();
        QApplication::processEvents();
        // Qt itself gives this object name to the text label in a QMessageBox, so the lookup
        // depends on Qt's internals.
        auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(label, nullptr);
        const QString shown = label->text();
        const int lines = static_cast<int>(shown.count(QChar('\n'))) + 1;
        const QFontMetrics metrics(label->font());
        // A wrapped line would make the text one line spacing taller at least.
        const int unwrapped = metrics.boundingRect(QRect(0, 0, 10000, 10000), 0, shown).height();
        // A negative heightForWidth means that the height does not depend on the width, so the
        // label's actual height stands in.
        const int height = label->heightForWidth(label->width()) < 0
                               ? label->height()
                               : label->heightForWidth(label->width());
        // With 16-pixel spacing, 160 pixels of unwrapped text must stay below 168; one wrapped
        // line would make it about 176.
        EXPECT_LT(height, unwrapped + metrics.lineSpacing() / 2)
            << lines << " lines in " << label->width() << " px";
        EXPECT_LE(box->frameGeometry().width(), 800);
        box->hide();
    }
}

TEST(StartupMessageBox, ShowsMarkupAsPlainText) {
    const auto box = make_message_box("<b>bold</b> &amp; <img src=capital4.bmp>", "Name",
                                      MessageIcon::Warning, MessageButtons::Ok, MessageAnswer::Ok);
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
}

TEST(StartupMessageBox, OffersTheDesktopsDoNotShowThisAgainBoxUnticked) {
    const auto box =
        make_message_box(display_message_text(), startup_message_title, MessageIcon::Warning,
                         MessageButtons::YesNo, MessageAnswer::Yes, true);
    ASSERT_NE(box->checkBox(), nullptr);
    EXPECT_EQ(box->checkBox()->text(), QStringLiteral("Do not show this again"));
    EXPECT_FALSE(box->checkBox()->isChecked());
    EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Yes));
    EXPECT_EQ(box->text(), QString::fromStdString(display_message_text()));
    // Without the last argument the box has no check box.
    const auto plain = make_message_box("Quit?", "Tallaroo", MessageIcon::Question,
                                        MessageButtons::YesNo, MessageAnswer::No);
    EXPECT_EQ(plain->checkBox(), nullptr);
}

} // namespace
} // namespace tallaroo
