#pragma once

#include <QWidget>
#include <array>

class QLabel;
class QPlainTextEdit;

namespace tallaroo {

struct ScreenContext;

// The help screen: one of four help texts by help_topic, with printing.
class HelpScreen : public QWidget {
    Q_OBJECT
public:
    explicit HelpScreen(ScreenContext& context, QWidget* parent = nullptr);

    int topic() const { return topic_; }
    // Prints the text shown, as the player may have changed it.
    void print_help_text();

protected:
    // Escape leaves the help as "OK" does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ok_clicked();

    ScreenContext& context_;
    int topic_ = 0;
    QLabel* title_ = nullptr;
    std::array<QPlainTextEdit*, 4> explanations_{};
};

// The text box's text as the printer takes it: CP-1252 with CR LF line ends; a character
// CP-1252 lacks becomes a question mark.
std::string printable_text(const QString& text);

} // namespace tallaroo
