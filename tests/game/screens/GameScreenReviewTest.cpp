#include "GameScreenTestSupport.h"
#include "content/EssayReader.h"
#include "scores/ScoreHistory.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>

namespace tallaroo::testing {
namespace {

using GameScreenReview = GameScreenTest;

TEST_F(GameScreenReview, ColumnsShowEachStateWithItsEssayAndTheClueSentenceInBold) {
    start_game(2);
    play_round_to_review();
    EXPECT_TRUE(screen().windowTitle().endsWith(QStringLiteral("          Review Screen")));
    const std::array<QColor, 3> fills = {QColor(255, 255, 0), QColor(0, 255, 0),
                                         QColor(0, 255, 255)};
    for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE(c);
        const int t = dealt(c + 1);
        const int clue = model().dealt().dealt_clue[c + 1];
        ShapeWidget* column = frame(c);
        EXPECT_TRUE(column->isVisible());
        EXPECT_TRUE(column->look().filled);
        EXPECT_EQ(column->look().fill, fills[c]);
        EXPECT_EQ(text_of(indexed("capsule_title", c)), from_cp1252(state().state_name[t]));
        EXPECT_TRUE(text_of(indexed("capsule_title", c + 3))
                        .startsWith(from_cp1252(state().clue_text[t][clue])));
        EXPECT_TRUE(shown(indexed("Image1", c)));
        auto* box = control<RichTextBox>(indexed("fact_list_rich", c));
        EXPECT_TRUE(box->isVisible());
        EXPECT_EQ(box->view_text(),
                  build_essay_view(split_paragraphs(screen_test_essay(state(), t))));
        EXPECT_EQ(box->bold_text(), from_cp1252(bold_sentence_of_clue(state(), t, clue)));
        EXPECT_EQ(box->back_colour(), fills[c]);
        // The box lies inside its column and above the status bar's picture.
        EXPECT_TRUE(column->shape_rect().contains(box->geometry()));
        const QObjectList& stack = screen().board()->children();
        EXPECT_GT(stack.indexOf(box), stack.indexOf(column));
    }
    // Clues of paragraph 2 and later leave the caret 100 characters into their paragraph.
    for (int c = 0; c < 3; ++c) {
        const int t = dealt(c + 1);
        const int p = state().clue_essay_paragraph[t][model().dealt().dealt_clue[c + 1]];
        auto* box = control<RichTextBox>(indexed("fact_list_rich", c));
        const auto paragraphs = split_paragraphs(screen_test_essay(state(), t));
        const int offset = locate_sentence(paragraphs, p, 1).paragraph_offset;
        const int end = static_cast<int>(box->view_text().size());
        EXPECT_EQ(box->caret_offset_in_view(), offset > 0 ? std::min(offset + 100, end) : 0) << c;
    }
    // The columns run on below the window's edge, behind the status bar.
    const QObjectList& stack = screen().board()->children();
    EXPECT_GT(stack.indexOf(control("status_strip")), stack.indexOf(frame(0)));
    EXPECT_GT(stack.indexOf(control("total_game_score_label")),
              stack.indexOf(control("status_strip")));
    auto* next = control<QAbstractButton>("play_again_command");
    EXPECT_TRUE(next->isVisible());
    EXPECT_EQ(next->text(), QStringLiteral("Continue"));
    EXPECT_TRUE(shows_hand(next));
    // Nothing else of the review takes a click.
    for (int i = 0; i < 6; ++i) {
        EXPECT_FALSE(shows_hand(control(indexed("capsule_title", i)))) << i;
    }
    EXPECT_FALSE(shows_hand(control("Image1_0")));
    const QString name = text_of("capsule_title_0");
    click("capsule_title_0");
    EXPECT_EQ(text_of("capsule_title_0"), name);
    EXPECT_TRUE(frame(0)->isVisible());
    EXPECT_FALSE(shown("command_facts_0"));
}

// The pointer a player sees over a spot of the board: that of the control in front there, or
// of the nearest of its parents that sets one.
static Qt::CursorShape pointer_at(QWidget* board, const QPoint& at) {
    QWidget* w = board->childAt(at);
    for (w = w ? w : board; w != nullptr; w = w->parentWidget()) {
        if (w->testAttribute(Qt::WA_SetCursor)) {
            return w->cursor().shape();
        }
    }
    return Qt::ArrowCursor;
}

TEST_F(GameScreenReview, ColumnsAndStatusBarShowTheNotAllowedPointerButTheEssayBoxesScroll) {
    start_game(2);
    QWidget* board = screen().board();
    const QPoint status = label("score_status_label")->geometry().center();
    EXPECT_EQ(pointer_at(board, status), Qt::ArrowCursor);
    play_round_to_review();
    // Inside column 0, below its essay box.
    const QPoint column(20, 482);
    ASSERT_TRUE(frame(0)->shape_rect().contains(column));
    EXPECT_EQ(pointer_at(board, column), Qt::ForbiddenCursor);
    EXPECT_EQ(pointer_at(board, status), Qt::ForbiddenCursor);
    EXPECT_EQ(pointer_at(board, control("Image1_1")->geometry().center()), Qt::ForbiddenCursor);
    auto* box = control<RichTextBox>("fact_list_rich_0");
    const QPoint scroll_bar(box->geometry().right() - 3, box->geometry().center().y());
    EXPECT_NE(pointer_at(board, scroll_bar), Qt::ForbiddenCursor);
    EXPECT_TRUE(shows_hand(control("play_again_command")));
    // The next round's board shows no forbidden pointer between its cards.
    click("play_again_command");
    flush_deletes();
    EXPECT_EQ(pointer_at(screen().board(), QPoint(290, 250)), Qt::ArrowCursor);
}

TEST_F(GameScreenReview, RowsOpenTheWholeEssayInThePanelAndGoBackClosesIt) {
    start_game(6);
    play_round_to_review();
    for (int r = 0; r < 3; ++r) {
        EXPECT_TRUE(frame(r)->isVisible());
        EXPECT_FALSE(frame(r)->look().filled);
        EXPECT_TRUE(shown(indexed("command_facts", r)));
        EXPECT_EQ(control<QAbstractButton>(indexed("command_facts", r))->text(),
                  QStringLiteral("Essay"));
        EXPECT_EQ(text_of(indexed("capsule_title", r)), text_of(indexed("capsule_title", r + 9)));
        // The second picture covers the last pixels of the second clue, which wraps short of it.
        QLabel* clue = label(indexed("capsule_title", r + 6));
        const QRect picture = control(indexed("Image1", r + 3))->geometry();
        ASSERT_TRUE(picture.intersects(clue->geometry()));
        EXPECT_LT(clue->geometry().right() - clue->contentsMargins().right(), picture.left());
    }
    click("command_facts_1");
    auto* panel = control<RichTextBox>("fact_list_rich_0");
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->view_text().substr(0, 4), "\r\n\r\n");
    EXPECT_NE(panel->view_text().find(state().state_name[dealt(2)]), std::string::npos);
    EXPECT_TRUE(panel->bold_text().isEmpty());
    auto* go_back = control<QAbstractButton>("Command_off");
    EXPECT_TRUE(go_back->isVisible());
    EXPECT_EQ(go_back->text(), QStringLiteral("Go Back"));
    const QObjectList& stack = screen().board()->children();
    EXPECT_GT(stack.indexOf(go_back), stack.indexOf(panel));
    EXPECT_GT(stack.indexOf(panel), stack.indexOf(control("capsule_title_4")));
    // The panel's frame hides the clues behind it on both sides.
    auto* panel_frame = control<ShapeWidget>("fact_list_background");
    EXPECT_TRUE(panel_frame->isVisible());
    EXPECT_GE(panel_frame->shape_rect().right(), panel->geometry().right() + 8);
    EXPECT_GE(panel_frame->shape_rect().right(), label("capsule_title_3")->geometry().right());
    click(go_back);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(go_back->isVisible());
    EXPECT_FALSE(shown("fact_list_background"));
}

// No label in front of a review clue paints its back over the clue's text, before or after
// the Game Over banner (the second name of a row starts left of the second clue's end).
TEST_F(GameScreenReview, RowLabelsInFrontLeaveEveryClueReadable) {
    // Region 4 has six states: two rounds of three, the second laid out after Game Over.
    start_game(6, 4);
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        if (round == 2) {
            click("play_again_command");
            flush_deletes();
        }
        play_round_to_review();
        const QObjectList& stack = screen().board()->children();
        for (int clue_index = 3; clue_index < 9; ++clue_index) {
            QLabel* clue = label(indexed("capsule_title", clue_index));
            const QRect text = clue->contentsRect().translated(clue->pos());
            for (int i = 0; i < 12; ++i) {
                QLabel* other = label(indexed("capsule_title", i));
                if (other == clue || !other->isVisible() ||
                    stack.indexOf(other) < stack.indexOf(clue)) {
                    continue;
                }
                EXPECT_FALSE(other->autoFillBackground() && other->geometry().intersects(text))
                    << other->objectName().toStdString() << " covers "
                    << clue->objectName().toStdString();
            }
        }
    }
}

// "Continue" clicked at once after the zany answer, while the reward label still grows:
// the review that follows shows nothing of the round's feedback, and the next right answer's
// label grows again from its first size and place.
TEST_F(GameScreenReview, NothingOfTheRoundsFeedbackShowsOverTheReview) {
    struct Case {
        const char* layout;
        int level;
        int subject;
        int rounds; // the last one is checked
        bool zany_right;
    };
    const Case cases[] = {
        {"columns", 2, 1, 1, true},
        {"columns", 2, 1, 1, false},
        {"rows", 6, 1, 1, true},
        {"six cards", 4, 1, 1, true},
        {"six cards", 4, 1, 1, false},
        {"columns, last round", 2, 4, 2, true},
        {"six cards, last round", 4, 4, 1, true},
    };
    const char* feedback[] = {"reward",           "one_hundred_percent", "correct_circle_shape",
                              "Big_red_X",        "zany_label",          "zany_q",
                              "zany_e",           "CONTINUE_COMMAND",    "GAME_OVER",
                              "correct_choice_0", "correct_choice_1",    "correct_choice_2"};
    auto expect_review_only = [&] {
        for (const char* name : feedback) {
            EXPECT_FALSE(shown(QString::fromLatin1(name))) << name;
        }
        EXPECT_TRUE(frame(0)->isVisible());
        EXPECT_TRUE(shown("capsule_title_0"));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.layout) + (c.zany_right ? ", right answer" : ", wrong answer"));
        start_game(c.level, c.subject);
        for (int round = 1; round < c.rounds; ++round) {
            play_round_to_review();
            click("play_again_command");
            flush_deletes();
        }
        play_perfect_round();
        answer_zany(c.zany_right);
        ASSERT_EQ(shown("reward"), c.zany_right);
        const QFont first_size = label("reward")->font();
        const QPoint first_place = label("reward")->pos();
        tick1();
        continue_to_review();
        ASSERT_EQ(model().stage(), RoundStage::Reviewed);
        expect_review_only();
        // The reward's remaining ticks bring nothing back.
        tick1(30);
        tick2(5);
        expect_review_only();
        auto* next = control<QAbstractButton>("play_again_command");
        if (c.zany_right && next->isVisible() && next->text() == QStringLiteral("Continue")) {
            click("play_again_command");
            flush_deletes();
            play_perfect_round();
            answer_zany(true);
            EXPECT_TRUE(shown("reward"));
            EXPECT_EQ(label("reward")->font(), first_size);
            EXPECT_EQ(label("reward")->pos(), first_place);
        }
        context->state.switching_screens = true;
        screen().close();
        flush_deletes();
    }
}

TEST_F(GameScreenReview, SixCardsOpenTheEssayAtTheClueWithItsSentenceBold) {
    start_game(4);
    play_round_to_review();
    for (int c = 0; c < 6; ++c) {
        EXPECT_TRUE(frame(c)->isVisible());
        EXPECT_EQ(text_of(indexed("capsule_title", c)),
                  from_cp1252(state().state_name[dealt(c + 1)]));
        EXPECT_TRUE(shown(indexed("command_facts", c)));
    }
    click("command_facts_3");
    auto* panel = control<RichTextBox>("fact_list_rich_0");
    const int t = dealt(4);
    const int clue = model().dealt().dealt_clue[4];
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->bold_text(), from_cp1252(bold_sentence_of_clue(state(), t, clue)));
    const auto paragraphs = split_paragraphs(screen_test_essay(state(), t));
    const int p = state().clue_essay_paragraph[t][clue];
    const int offset = locate_sentence(paragraphs, p, 1).paragraph_offset;
    EXPECT_EQ(panel->caret_offset_in_view(),
              offset > 0 ? offset + static_cast<int>(paragraphs[p - 1].size()) : 0);
    // Another card's essay replaces the text with no bold left over.
    click("Command_off");
    click("command_facts_0");
    EXPECT_EQ(panel->bold_text(),
              from_cp1252(bold_sentence_of_clue(state(), dealt(1), model().dealt().dealt_clue[1])));
}

// Each opening of the panel starts the essay afresh, wherever the player left the caret the
// time before, also when the same essay is opened again.
TEST_F(GameScreenReview, AScreenReaderHearsTheReviewEachEssaysStateAndItsBoldSentence) {
    for (int t = 1; t <= max_states; ++t) {
        state().picture_description[t] = "Shape " + std::to_string(t);
    }
    start_game(2);
    play_round_to_review();
    QStringList names;
    for (int c = 0; c < 3; ++c) {
        const int t = dealt(c + 1);
        const QString name = from_cp1252(state().state_name[t]);
        names << name;
        auto* box = control<RichTextBox>(indexed("fact_list_rich", c));
        EXPECT_EQ(box->accessibleName(), QStringLiteral("Essay about ") + name);
        EXPECT_EQ(
            box->accessibleDescription(),
            QStringLiteral("In bold: ") +
                from_cp1252(bold_sentence_of_clue(state(), t, model().dealt().dealt_clue[c + 1])));
        // The review's picture carries the description its card had.
        EXPECT_EQ(control(indexed("Image1", c))->accessibleDescription(),
                  QStringLiteral("Shape %1").arg(t));
    }
    EXPECT_TRUE(label(QStringLiteral("announcer"))
                    ->text()
                    .contains(QStringLiteral("Review of the round: ") + names.join(", ")))
        << label(QStringLiteral("announcer"))->text().toStdString();

    // Tabbing into an essay starts the reading at its first line; what the box shows stays.
    QApplication::setActiveWindow(&screen());
    RichTextBox* box = nullptr;
    for (int c = 0; c < 3 && box == nullptr; ++c) {
        auto* candidate = control<RichTextBox>(indexed("fact_list_rich", c));
        if (candidate->caret_offset_in_view() > 0) {
            box = candidate;
        }
    }
    ASSERT_NE(box, nullptr) << "no essay of the round is placed past its start";
    const int scrolled = box->verticalScrollBar()->value();
    control<QAbstractButton>("play_again_command")->setFocus();
    for (int i = 0; i < 20 && QApplication::focusWidget() != box; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    ASSERT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(box->caret_offset_in_view(), 0);
    EXPECT_EQ(box->verticalScrollBar()->value(), scrolled);
    QApplication::setActiveWindow(nullptr);
}

TEST_F(GameScreenReview, TheEssayPanelIsNamedByTheStateOfItsButton) {
    start_game(4);
    play_round_to_review();
    auto* panel = control<RichTextBox>("fact_list_rich_0");
    click("command_facts_3");
    EXPECT_EQ(panel->accessibleName(),
              QStringLiteral("Essay about ") + from_cp1252(state().state_name[dealt(4)]));
    EXPECT_TRUE(panel->accessibleDescription().startsWith(QStringLiteral("In bold: ")));
}

TEST_F(GameScreenReview, ReopenedEssayStartsAgainWhereItsOpeningPlacesTheCaret) {
    struct Case {
        int level;
        int button;
    };
    for (const Case& c : {Case{6, 1}, Case{4, 3}, Case{7, 2}}) {
        SCOPED_TRACE(c.level);
        start_game(c.level);
        play_round_to_review();
        const QString essay = indexed("command_facts", c.button);
        auto* panel = control<RichTextBox>("fact_list_rich_0");
        click(essay);
        const int placed = panel->caret_offset_in_view();
        const QString bold = panel->bold_text();
        // The player reads on to the end of the essay and closes it.
        QTextCursor end = panel->textCursor();
        end.movePosition(QTextCursor::End);
        panel->setTextCursor(end);
        ASSERT_NE(panel->caret_offset_in_view(), placed);
        click("Command_off");
        click(essay);
        EXPECT_EQ(panel->caret_offset_in_view(), placed);
        EXPECT_EQ(panel->bold_text(), bold);
        context->state.switching_screens = true;
        screen().close();
        flush_deletes();
    }
}

TEST_F(GameScreenReview, LevelSevenEssayShowsFromTheTopWithNothingBold) {
    start_game(7);
    play_round_to_review();
    click("command_facts_2");
    auto* panel = control<RichTextBox>("fact_list_rich_0");
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(panel->bold_text().isEmpty());
    EXPECT_EQ(panel->caret_offset_in_view(), 0);
}

TEST_F(GameScreenReview, WholeGameEndsInGameOverAndShowScoresSummaryRecordsTheAverage) {
    // Region 4 has six states: two rounds of three.
    start_game(1, 4);
    play_round_to_review();
    const int first_round = model().values().total_score;
    // Before the last round the review's pictures have a single-line border.
    EXPECT_EQ(control<QLabel>("Image1_0")->frameShape(), QFrame::Box);
    const int clue_gap_before =
        label("capsule_title_3")->x() - label("capsule_title_0")->geometry().right();
    click("play_again_command");
    flush_deletes();
    ASSERT_TRUE(navigator.screen);
    EXPECT_EQ(navigator.opened.size(), 2u);
    // The second round's window opened while the first still showed: no blank moment.
    EXPECT_EQ(navigator.game_windows_showing.back(), 1);
    EXPECT_FALSE(state().switching_screens);
    EXPECT_EQ(text_of("Problem_number_label"), QStringLiteral("Round 2 of 2"));
    EXPECT_FALSE(shown("instruction_label"));

    play_perfect_round();
    answer_zany(false);
    click("CONTINUE_COMMAND");
    tick2();
    EXPECT_TRUE(shown("GAME_OVER"));
    EXPECT_EQ(text_of("GAME_OVER"), QStringLiteral("Game Over"));
    EXPECT_FALSE(shown("play_again_command"));
    tick1(39);
    EXPECT_TRUE(shown("GAME_OVER"));
    tick1();
    EXPECT_FALSE(shown("GAME_OVER"));
    auto* summary = control<QAbstractButton>("play_again_command");
    EXPECT_TRUE(summary->isVisible());
    EXPECT_EQ(summary->text(), QStringLiteral("Show Scores Summary"));
    // After the Game Over banner: no borders, and the clue 6 instead of 8 right of the name.
    EXPECT_EQ(control<QLabel>("Image1_0")->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(label("capsule_title_3")->x() - label("capsule_title_0")->geometry().right(),
              clue_gap_before - 2);
    const int total = model().values().total_score;

    click(summary);
    flush_deletes();
    EXPECT_EQ(navigator.opened.back(), ScreenId::ScoreSummary);
    EXPECT_TRUE(navigator.screen.isNull());
    const auto records = read_records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].name, "Ada Lovelace");
    EXPECT_EQ(records[0].level_number, 1);
    EXPECT_EQ(records[0].subject_index, 4);
    EXPECT_EQ(records[0].score, state().last_game_score);
    EXPECT_NE(folder.read("tallaroo.txt").find("\"11-02-2000\""), std::string::npos);
    EXPECT_GT(first_round, 100);
    EXPECT_EQ(state().last_game_score, static_cast<int>(std::nearbyint(total / 2.0)));
    EXPECT_EQ(state().rounds_played, 0);
}

TEST_F(GameScreenReview, AGameThatCannotBeRecordedSaysSoAndGoesOnToTheSummary) {
    // A folder where the history should be: the game ends as after a recorded one, and the
    // player is told that this score was not saved.
    std::filesystem::create_directory(folder.path() / "tallaroo.txt");
    start_game(1, 4);
    play_round_to_review();
    click("play_again_command");
    flush_deletes();
    play_round_to_review();
    EXPECT_TRUE(fakes.messages.shown.empty());
    click("play_again_command");
    flush_deletes();
    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_EQ(fakes.messages.shown[0].title, not_recorded_title);
    EXPECT_NE(fakes.messages.shown[0].text.find("tallaroo.txt"), std::string::npos);
    EXPECT_EQ(navigator.opened.back(), ScreenId::ScoreSummary);
    EXPECT_EQ(state().rounds_played, 0);
    EXPECT_GT(state().last_game_score, 100);
}

} // namespace
} // namespace tallaroo::testing
