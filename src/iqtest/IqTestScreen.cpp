/*
 * Runs a question of the IQ test in a window of its own. The constructor builds the controls and
 * then asks the question; a chosen button goes through answer(), which judges it and uncovers the
 * essay, and "Continue" closes the window and asks the navigator for the next question or the
 * score summary. The score and question number are kept in the session given to the constructor,
 * so they carry over from one window to the next. The essay is filled in and marked while hidden,
 * so answer() only has to show it.
 */
#include "IqTestScreen.h"

#include "IqAnswer.h"
#include "IqTestSession.h"
#include "content/EssayReader.h"
#include "ui/Accessibility.h"
#include "ui/PlayMenuBar.h"
#include "ui/RichTextBox.h"
#include "ui/ScreenContext.h"
#include "ui/Widgets.h"
#include "ui/WindowScale.h"

#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tallaroo {

namespace {
// The client area below the menu bar, in pixels.
constexpr int client_width = 680;
constexpr int client_height = 456;
constexpr int margin = 20;
constexpr int content_width = client_width - 2 * margin;
// Five columns of ten answer buttons.
constexpr int button_top = 72;
constexpr int button_width = 120;
constexpr int button_height = 27;
// Four steps of 130 and a last button of 120 make 640, exactly content_width.
constexpr int column_step = 130;
constexpr int row_step = 31;
constexpr int essay_height = 236;
// 72 + 236 + 10 = 318. The ten rows of buttons reach down to 72 + 9 * 31 + 27 = 378 and so cross
// this area; the layout relies on the answers being hidden when the feedback shows.
constexpr int feedback_top = button_top + essay_height + 10;
constexpr int status_height = 30;

QLabel* make_label(QWidget* parent, const char* name, const QRect& where) {
    auto* label = new_label(parent);
    label->setObjectName(QString::fromLatin1(name));
    place(label, where);
    return label;
}
} // namespace

// CustomizeWindowHint drops the default title bar buttons, so the wanted ones are listed one by
// one; maximise is not among them, as the controls have fixed places.
IqTestScreen::IqTestScreen(ScreenContext& context, IqTestSession& session, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      context_(context), session_(session) {
    setObjectName(QStringLiteral("states_iq2"));
    build_controls();
    ask_question();
}

IqTestScreen::~IqTestScreen() = default;

void IqTestScreen::build_controls() {
    PlayMenuBar::Hooks hooks;
    // Gives the menu bar a way to restart the test without knowing the session.
    hooks.clear_running_values = [this] { session_.restart(); };
    menu_bar_ = new PlayMenuBar(ScreenId::IqTest, context_.play_context(), this, std::move(hooks));

    client_ = add_play_client_area(this, menu_bar_, QStringLiteral("client_area"),
                                   QSize(client_width, client_height), QColor(0xE9, 0xEF, 0xF7));

    question_label_ = make_label(client_, "question_label", QRect(margin, 10, content_width, 54));
    set_design_font(question_label_, make_font(QStringLiteral("Arial"), 11, true));
    question_label_->setWordWrap(true);
    question_label_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    set_design_style(
        question_label_,
        QStringLiteral("QLabel { background: white; color: #14285a; border: 1px solid #9aa9c4; "
                       "padding: 4px 8px; }"));
    // A screen reader reads the question itself; the description says what it is.
    question_label_->setAccessibleDescription(QStringLiteral("Question"));
    announce_changes(question_label_);
    // A screen reader does not speak a label that is already there when its window opens, nor
    // the score label when its number changes: the announcer says the question once the
    // window is active, and a right answer's new score after its verdict.
    announcer_ = std::make_unique<Announcer>(client_);
    // The texts are read when the lambda runs, not here: problem_number_label_ is made further
    // down and ask_question fills both labels later still.
    announcer_->say_once_active(this, [this] {
        return as_sentences({problem_number_label_->text(), question_label_->text()});
    });

    const QFont button_font = make_font(QStringLiteral("Arial"), 9);
    // The index ties a button to its caption, its place and its slot in states_option_. Button 23
    // is column 2, row 3, so it stands at x = 20 + 2 * 130 = 280 and y = 72 + 3 * 31 = 165.
    for (int i = 0; i < 50; ++i) {
        auto* button = new QPushButton(QString::fromLatin1(answer_button_captions()[i]), client_);
        button->setObjectName(QStringLiteral("states_option_%1").arg(i));
        set_design_font(button, button_font);
        // Reached by Tab or by setFocus, but a mouse click does not take the focus.
        button->setFocusPolicy(Qt::TabFocus);
        const int column = i / 10;
        const int row = i % 10;
        place(button, margin + column * column_step, button_top + row * row_step, button_width,
              button_height);
        connect(button, &QPushButton::clicked, this, [this, i] { answer(i); });
        // The window sees the button's keys before the button does, for the guard and the moves in
        // eventFilter.
        button->installEventFilter(this);
        states_option_[i] = button;
    }

    // Begins at the same top edge as the answers and covers their full width, so the box and the
    // buttons take turns.
    fact_list_rich_ = new RichTextBox(client_);
    fact_list_rich_->setObjectName(QStringLiteral("fact_list_rich"));
    fact_list_rich_->setAccessibleName(QStringLiteral("Essay about the answer state"));
    place(fact_list_rich_, margin, button_top, content_width, essay_height);
    set_design_font(fact_list_rich_, make_font(QStringLiteral("Arial"), 10));
    fact_list_rich_->set_right_margin(30);
    fact_list_rich_->set_back_colour(Qt::white);

    incorrect_answer_label_ = make_label(client_, "incorrect_answer_label",
                                         QRect(margin, feedback_top, content_width, 22));
    set_design_font(incorrect_answer_label_, make_font(QStringLiteral("Arial"), 10, true));
    set_design_style(incorrect_answer_label_, QStringLiteral("color: #c00000;"));
    incorrect_answer_label_->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);

    // Shares its rectangle with incorrect_answer_label_; an answer shows one or the other.
    reward_ = make_label(client_, "reward", QRect(margin, feedback_top, content_width, 22));
    set_design_style(reward_, QStringLiteral("color: #006400;"));
    reward_->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);

    correct_answer_label_ = make_label(client_, "correct_answer_label",
                                       QRect(margin, feedback_top + 24, content_width, 22));
    set_design_font(correct_answer_label_, make_font(QStringLiteral("Arial"), 10, true));
    set_design_style(correct_answer_label_, QStringLiteral("color: #14285a;"));
    correct_answer_label_->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    for (QLabel* spoken : {incorrect_answer_label_, reward_, correct_answer_label_}) {
        announce_changes(spoken);
    }

    continue_command_ = new QPushButton(client_);
    continue_command_->setObjectName(QStringLiteral("CONTINUE_COMMAND"));
    place(continue_command_, (client_width - 130) / 2, feedback_top + 56, 130, 30);
    set_design_font(continue_command_, make_font(QStringLiteral("Arial"), 10, true));
    // Outside a dialog a focused button ignores Enter; a player expects it to go on.
    continue_command_->setAutoDefault(true);
    connect(continue_command_, &QPushButton::clicked, this, &IqTestScreen::continue_test);

    auto* status = new QFrame(client_);
    status->setObjectName(QStringLiteral("status_line"));
    place(status, 0, client_height - status_height, client_width, status_height);
    status->setFrameShape(QFrame::Panel);
    status->setFrameShadow(QFrame::Sunken);
    // The selector names this one frame because a QLabel is a QFrame too: a rule for all frames
    // would also colour the labels inside it.
    set_design_style(status, QStringLiteral("QFrame#status_line { background: #d6deea; }"));
    const QFont status_font = make_font(QStringLiteral("Arial"), 9, true);
    // Whole-number division gives 226, so the labels span 12 to 226, 226 to 452 and 452 to 666.
    const int third = client_width / 3;
    game_level_label_ =
        make_label(status, "game_level_label", QRect(12, 4, third - 12, status_height - 8));
    problem_number_label_ =
        make_label(status, "Problem_number_label", QRect(third, 4, third, status_height - 8));
    problem_number_label_->setAlignment(Qt::AlignCenter);
    total_game_score_label_ = make_label(status, "total_game_score_label",
                                         QRect(2 * third, 4, third - 12, status_height - 8));
    total_game_score_label_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QLabel* label : {game_level_label_, problem_number_label_, total_game_score_label_}) {
        set_design_font(label, status_font);
    }
    game_level_label_->setText(QStringLiteral(" IQ Level"));
}

// Puts the window into its asking state: answers shown and clickable, verdict, essay and
// "Continue" hidden. Then it draws the question and prepares its essay.
void IqTestScreen::ask_question() {
    GameState& state = context_.state;
    state.switching_screens = false;
    // Sized first, so that the centring works with the final size.
    adjustSize();
    centre_on_screen(this);
    menu_bar_->update_check_marks();
    state.subject_name = subject_name_of(state.subject_index);
    setWindowTitle(from_cp1252(iq_window_caption(state.subject_name)));

    for (QPushButton* button : states_option_) {
        set_clickable(button, true);
        button->show();
    }
    incorrect_answer_label_->hide();
    correct_answer_label_->hide();
    reward_->hide();
    fact_list_rich_->hide();
    // The keyboard starts on the first answer, where the arrows and the first letters of a
    // state work at once. A key pressed once too often after "Continue" must not answer the
    // next question, so the answer keys wait a moment (answer_key_guard_seconds).
    states_option_[0]->setFocus(Qt::OtherFocusReason);
    // Monotonic time, so that setting the system clock neither lengthens nor cuts the wait.
    opened_at_ = context_.services.clock.monotonic_seconds();
    chose_by_keys_ = false;

    // Drawing moves the session on to the next question, so this must run once per question and
    // before the texts below, which show the new number.
    question_ =
        ask_next_question(session_, state, context_.services.random, context_.services.clock);
    question_label_->setText(from_cp1252(question_.question_text));
    total_game_score_label_->setText(QString::fromStdString(total_score_text(session_.iq_score)));
    problem_number_label_->setText(
        QString::fromStdString(question_counter_text(question_.question_number)));

    // State 0 means the region has no ordinary clue; there is then no essay to read, and the box
    // is left as it is.
    if (question_.answer_state != 0) {
        const std::vector<std::string> paragraphs =
            split_paragraphs(read_essay_text(question_.answer_state));
        fact_list_rich_->set_view_text(build_essay_view(paragraphs));
        // Turns the question's paragraph and sentence numbers into character offsets. They fit the
        // view only because both are built from the same list of paragraphs.
        const SentenceLocation where =
            locate_sentence(paragraphs, question_.essay_paragraph, question_.essay_sentence);
        fact_list_rich_->make_bold(where.start, where.length);
        // The caret goes 1000 characters past the start of the clue's paragraph, not onto the
        // sentence; answer() scrolls the box to it.
        fact_list_rich_->place_caret(where.paragraph_offset + 1000);
    }

    continue_command_->hide();
    continue_command_->setText(QString());
}

void IqTestScreen::answer(int index) {
    QPushButton* chosen = states_option_[index];
    // A click counts only while the button shows the hand. The test comes before any change, so a
    // refused click leaves the focus, the session and the score alone.
    if (!shows_hand(chosen)) {
        return;
    }
    // The focus goes to "Continue" before the answers are hidden: hiding the focused answer
    // would hand the focus from one answer to the next, fifty times, and a screen reader
    // would read every one of them before the verdict.
    continue_command_->setText(QStringLiteral("Continue"));
    continue_command_->show();
    continue_command_->setFocus();
    for (QPushButton* button : states_option_) {
        set_clickable(button, false);
        button->hide();
    }
    fact_list_rich_->show();
    // The caret was placed while the box was hidden; scroll to it now that it has a view.
    fact_list_rich_->ensureCursorVisible();

    // The caption comes from the table that labelled the buttons, by the same index, so what is
    // judged is what the player saw.
    const IqAnswer result =
        answer_question(session_, question_, answer_button_captions()[index], context_.state,
                        context_.services.sound, context_.services.random, context_.services.clock);
    if (result.right) {
        correct_answer_label_->setText(from_cp1252(result.correct_answer_text));
        correct_answer_label_->show();
        set_design_font(reward_, make_font(QStringLiteral("Arial"), 10, true));
        reward_->setText(QString::fromLatin1(iq_reward_text));
        reward_->show();
        // answer_question has already added the points, so this shows the new sum.
        total_game_score_label_->setText(
            QString::fromStdString(total_score_text(session_.iq_score)));
        announcer_->say(total_game_score_label_->text());
    } else {
        // A wrong answer uses both lines, the player's choice above and the right state below. The
        // score has not changed, so its label is left alone.
        incorrect_answer_label_->setText(from_cp1252(result.incorrect_answer_text));
        incorrect_answer_label_->show();
        correct_answer_label_->setText(from_cp1252(result.correct_answer_text));
        correct_answer_label_->show();
    }
}

void IqTestScreen::continue_test() {
    continue_command_->hide();
    continue_command_->setText(QString());
    // question_number is still that of the question just answered: with a total of 20, question 19
    // leads to another question and question 20 ends the test.
    if (session_.question_number != iq_question_total) {
        close();
        context_.navigator.open(ScreenId::IqTest);
        return;
    }
    // Must run before the summary opens, because it puts the score into the state and resets the
    // session. If the record could not be stored the player is told, and the summary opens all the
    // same.
    const AppendResult recorded =
        finish_test(session_, context_.state, context_.services.clock.today());
    tell_if_not_recorded(context_.services.messages, recorded);
    close();
    context_.navigator.open(ScreenId::ScoreSummary);
}

// Watches the keys of the fifty answers; returning true keeps an event from the button. Releases
// are watched as well as presses because a button clicks when Space is released.
bool IqTestScreen::eventFilter(QObject* watched, QEvent* event) {
    const bool key_press = event->type() == QEvent::KeyPress;
    if (key_press || event->type() == QEvent::KeyRelease) {
        for (int i = 0; i < 50; ++i) {
            if (watched != states_option_[i]) {
                continue;
            }
            const auto* key = static_cast<QKeyEvent*>(event);
            const bool answers = key->key() == Qt::Key_Space || key->key() == Qt::Key_Return ||
                                 key->key() == Qt::Key_Enter;
            // The guard ends early once the player has moved between the answers by keyboard. A
            // press swallowed here never puts the button down, so its later release does not
            // click.
            if (answers && !chose_by_keys_ &&
                context_.services.clock.monotonic_seconds() - opened_at_ <
                    answer_key_guard_seconds) {
                return true;
            }
            // Only presses move the focus; a release goes on to the button.
            return key_press && answer_key(i, static_cast<QKeyEvent*>(event));
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Moves the focus from the button at index and returns true when the key is used up. The buttons
// run down the columns, so Up and Down change the index by 1 within a block of ten, and Left and
// Right change it by 10. From 9, Down has nowhere to go and Right leads to 19. While no target is
// found, to stays -1.
bool IqTestScreen::answer_key(int index, QKeyEvent* event) {
    constexpr int rows = 10;
    int to = -1;
    switch (event->key()) {
    case Qt::Key_Up:
        to = index % rows > 0 ? index - 1 : -1;
        break;
    case Qt::Key_Down:
        to = index % rows < rows - 1 ? index + 1 : -1;
        break;
    case Qt::Key_Left:
        to = index >= rows ? index - rows : -1;
        break;
    case Qt::Key_Right:
        to = index + rows < 50 ? index + rows : -1;
        break;
    default: {
        const QString text = event->text();
        // Space, Enter, Tab and digits are not letters and go on to the button, as does a letter
        // held with Ctrl or Alt, which may be a shortcut.
        if (text.size() != 1 || !text.at(0).isLetter() || event->modifiers() & ~Qt::ShiftModifier) {
            return false;
        }
        // Letters typed within a second of each other make one prefix; a letter typed again
        // alone moves on to the next state with that letter. The blanks of a name are skipped.
        const double now = context_.services.clock.monotonic_seconds();
        // The second is counted from the last letter, not the first, so a long name can be typed
        // slowly. After a longer pause the new letter replaces the old prefix.
        typed_ = now - typed_at_ <= 1.0 ? typed_ + text.toUpper() : text.toUpper();
        typed_at_ = now;
        const bool repeated = typed_.size() > 1 && typed_.count(typed_.at(0)) == typed_.size();
        const QString prefix = repeated ? typed_.left(1) : typed_;
        // A single letter searches from the next button, so it moves on; a longer prefix starts at
        // the current one, so it may stay. From Alabama, "n" goes to Nebraska, "e" stays there and
        // "w" goes on to New Hampshire.
        const int first = prefix.size() == 1 ? index + 1 : index;
        for (int k = 0; k < 50; ++k) {
            // Wraps from the last button to the first. For a single letter the current button
            // comes last, at k = 49, so a letter with only one state finds that state again.
            const int i = (first + k) % 50;
            // Space answers, so the blank inside a name is not typed: "newm" finds New Mexico.
            const QString caption = states_option_[i]->text().remove(QChar(' '));
            if (caption.startsWith(prefix, Qt::CaseInsensitive)) {
                to = i;
                break;
            }
        }
        // A letter that matches nothing is used up without a move. It stays in typed_, so another
        // letter within the second is added to it.
        if (to < 0) {
            return true;
        }
    }
    }
    if (to >= 0) {
        // Moving to an answer is a choice made on this question: Space may answer at once.
        chose_by_keys_ = true;
        states_option_[to]->setFocus(Qt::OtherFocusReason);
        return true;
    }
    // An arrow at the edge of the grid is used up as well; passed on, it would let the button move
    // the focus by Qt's own rules.
    return event->key() == Qt::Key_Up || event->key() == Qt::Key_Down ||
           event->key() == Qt::Key_Left || event->key() == Qt::Key_Right;
}

// The title bar's close button and the close() calls in continue_test both arrive here, and the
// menu bar's handler deals with them alike.
void IqTestScreen::closeEvent(QCloseEvent* event) {
    menu_bar_->handle_close_event(event);
}

} // namespace tallaroo

#include "moc_IqTestScreen.cpp"
