/*
 * Shows one help topic, taken from the context's help_topic when the window is built, and can send
 * its text to the printer. The constructor fills a text box for each topic but places and shows
 * just the one at topic_; print_help_text() later reads that same box, turns its text into bytes
 * with printable_text() and wraps them before printing. Escape and the OK button share
 * ok_clicked(), which plays a sound and closes the window.
 */
#include "HelpScreen.h"

#include "HelpText.h"
#include "content/Sounds.h"
#include "platform/Cp1252.h"
#include "platform/Printer.h"
#include "study/WrapForPrint.h"
#include "ui/ScreenContext.h"
#include "ui/Widgets.h"
#include "ui/WindowScale.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace tallaroo {

// Walks whole code points rather than UTF-16 units, so an emoji stored as a surrogate pair becomes
// one question mark, not two. For example, "a", a line feed and "b" come out as four bytes: a, CR,
// LF, b.
std::string printable_text(const QString& text) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (char32_t c : text.toUcs4()) {
        if (c == U'\n') {
            bytes += "\r\n";
        } else if (c == U'\r') {
            continue; // a CR LF pair arrives here as its LF
        } else if (const std::optional<char> b = code_point_to_cp1252(c)) {
            bytes += *b;
        } else {
            bytes += '?';
        }
    }
    return bytes;
}

HelpScreen::HelpScreen(ScreenContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      context_(context) {
    setObjectName(QStringLiteral("definitions_form"));
    setWindowTitle(QStringLiteral(" Tallaroo Help"));
    init_window_scale(this, QSize(501, 356), WindowRole::Side);
    // An index outside 0 to 3 falls back to topic 0, since topic_ is used as an array index from
    // here on.
    topic_ = context_.state.help_topic >= 0 && context_.state.help_topic < help_topic_count
                 ? context_.state.help_topic
                 : 0;

    title_ = new_label(QString::fromLatin1(help_topic_title(topic_)), this);
    title_->setObjectName(QStringLiteral("definition_label"));
    set_design_font(title_, make_font(QStringLiteral("Times New Roman"), 18, true));
    place(title_, 32, 10, 0, 0);
    fit_to_text(title_);

    for (int i = 0; i < help_topic_count; ++i) {
        auto* box = new QPlainTextEdit(this);
        box->setObjectName(QStringLiteral("explanation_%1").arg(i));
        box->setAccessibleName(
            QStringLiteral("Help text: %1").arg(QString::fromLatin1(help_topic_title(i))));
        box->setPlainText(QString::fromUtf8(help_topic_text(i)));
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // The text is read, never typed into: keys select and copy, and Tab leaves it for
        // Print and OK.
        box->setReadOnly(true);
        // Has to follow setReadOnly(), which sets these flags itself and would leave out selecting
        // by keyboard.
        box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        box->setTabChangesFocus(true);
        set_design_font(box, make_font(QStringLiteral("Arial"), 10));
        box->hide();
        // The array has room for four boxes, so help_topic_count may not grow without it.
        explanations_[i] = box;
    }
    place(explanations_[topic_], 32, 47, 437, 251);
    explanations_[topic_]->show();

    auto* print = new QPushButton(QStringLiteral("Print"), this);
    print->setObjectName(QStringLiteral("Command2"));
    place(print, 32, 310, 90, 30);
    connect(print, &QPushButton::clicked, this, &HelpScreen::print_help_text);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ok_button"));
    place(ok, 379, 310, 90, 30);
    set_clickable(ok, true);
    connect(ok, &QPushButton::clicked, this, &HelpScreen::ok_clicked);

    auto* hand_icon = new_label(this);
    hand_icon->setObjectName(QStringLiteral("hand_icon_image"));
    hand_icon->setAccessibleName(QStringLiteral("Hand pointer"));
    hand_icon->setPixmap(hand_cursor().pixmap());
    hand_icon->hide();

    centre_on_screen(this);
}

void HelpScreen::print_help_text() {
    // Converted before wrapping, so that wrap_for_print() works on the CP-1252 bytes the printer
    // gets.
    const std::string text = printable_text(explanations_[topic_]->toPlainText());
    print_or_tell(context_.services.printer, context_.services.messages, help_topic_title(topic_),
                  wrap_for_print(text));
}

void HelpScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        ok_clicked();
        return;
    }
    QWidget::keyPressEvent(event);
}

// The window's close box does not pass through here, so it closes the help without the sound.
void HelpScreen::ok_clicked() {
    play_sound(context_.state, context_.services.sound, sound_sign_in);
    close();
}

} // namespace tallaroo

#include "moc_HelpScreen.cpp"
