#pragma once

#include "IqQuestion.h"

#include <QWidget>
#include <array>
#include <memory>

class QKeyEvent;
class QLabel;
class QPushButton;

namespace tallaroo {

struct IqTestSession;
struct ScreenContext;
class Announcer;
class PlayMenuBar;
class RichTextBox;

// states_iq2: one question of the IQ test. Each opening asks the next question; "Continue"
// closes the screen and opens it again, or after the last question records the test and
// opens the score summary. The test's running values outlive the screen in the session.
class IqTestScreen : public QWidget {
    Q_OBJECT
public:
    // How long after a question opens Space and Enter on an answer are ignored, unless the
    // player has moved to an answer by keys first.
    static constexpr double answer_key_guard_seconds = 0.4;

    IqTestScreen(ScreenContext& context, IqTestSession& session, QWidget* parent = nullptr);
    ~IqTestScreen() override;

    const IqQuestion& question() const { return question_; }
    PlayMenuBar* menu_bar() const { return menu_bar_; }
    QPushButton* answer_button(int index) const { return states_option_[index]; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The answer buttons by keyboard: the arrows move in the grid of five columns of ten, and
    // typing the first letters of a state moves to it, as in a list box.
    bool answer_key(int index, QKeyEvent* event);
    void build_controls();
    void ask_question();
    void answer(int index);
    void continue_test();

    ScreenContext& context_;
    IqTestSession& session_;
    IqQuestion question_;
    PlayMenuBar* menu_bar_ = nullptr;
    QWidget* client_ = nullptr;
    QLabel* question_label_ = nullptr;
    std::array<QPushButton*, 50> states_option_{};
    QLabel* incorrect_answer_label_ = nullptr;
    QLabel* correct_answer_label_ = nullptr;
    QLabel* reward_ = nullptr;
    RichTextBox* fact_list_rich_ = nullptr;
    QPushButton* continue_command_ = nullptr;
    QLabel* game_level_label_ = nullptr;
    QLabel* problem_number_label_ = nullptr;
    QLabel* total_game_score_label_ = nullptr;
    std::unique_ptr<Announcer> announcer_;
    QString typed_;
    double typed_at_ = -1e9;
    double opened_at_ = 0; // when the question was asked, on the monotonic clock
    bool chose_by_keys_ = false;
};

} // namespace tallaroo
