/*
 * Plays whole rounds through GameDriver and checks the view left on show at the review: positions,
 * stacking order, fonts, borders and essay text. Screen and level choose the layout under test,
 * which is three columns, three rows or six cards. play_to_review takes an opened round to its
 * review, and play_last_round_to_review carries on from there with the same driver, so those two
 * calls have a fixed order. Expected essay text and bold ranges are computed from the same fixture
 * the model is given, while coordinates are written out as numbers.
 */
#include "GameTestSupport.h"
#include "content/EssayReader.h"
#include "platform/FileText.h"
#include "support/TempFolder.h"

namespace tallaroo::testing {
namespace {

std::string essay_fixture() {
    return read_whole_file(fixture_path("game_essay.txt").string(), essay_size_limit).text();
}

// Plays the open round to its review.
void play_to_review(GameDriver& d) {
    // The driver's mismatch counter runs on across rounds: the first call pairs card A of slot 2
    // with card B of slot 3, and a second round on the same driver pairs slot 3 with slot 2.
    d.mismatch();
    for (int s = 1; s <= d.n(); ++s) {
        d.match(s);
    }
    // ticks_until_zany gives -1 when the question has not shown within its limit of 200 ticks, so
    // any positive count means it appeared. A failed ASSERT here leaves only this helper, not the
    // calling test.
    ASSERT_GT(d.ticks_until_zany(), 0);
    d.answer_zany(true);
    d.continue_to_review();
    ASSERT_EQ(d.model->stage(), RoundStage::Reviewed);
}

TEST(Review, ThreeColumnsWithEssayBoxesReadFromTheWorkingFolder) {
    TempFolder folder;
    GameState state = make_game_state();
    // Clues 1 to 3 point at their own paragraph and clues 4 to 6 at paragraph 1, always at
    // sentence 2. Both caret cases checked below are thus possible, depending on the clue dealt.
    for (int t = 1; t <= 50; ++t) {
        for (int n = 1; n <= 6; ++n) {
            state.clue_essay_paragraph[t][n] = n <= 3 ? n : 1;
            state.clue_essay_sentence[t][n] = 2;
        }
    }
    // The driver takes the state by value, so the clue locations must be filled in before this
    // line; later changes to the local state would not reach the model.
    GameDriver d(ScreenId::ThreeObject, 2, 1, state);
    // Replaces the made-up essays that the GameDriver constructor installs.
    d.model->set_essay_source(read_essay_text);
    d.open();
    // The file names depend on which states were dealt, so the copies can be made only after
    // open(), and they must be in place before the review reads them.
    for (int s = 1; s <= 3; ++s) {
        folder.copy_fixture("game_essay.txt", essay_file_name(d.model->dealt().dealt_state[s]));
    }
    play_to_review(d);
    EXPECT_EQ(d.view().review.layout, ReviewLayout::Columns);
    const auto paragraphs = split_paragraphs(essay_fixture());
    const Rgb fills[] = {colours::yellow, colours::green, colours::cyan};
    for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE(c);
        const int t = d.model->dealt().dealt_state[c + 1];
        const int clue = d.model->dealt().dealt_clue[c + 1];
        const ShapeView& column = d.entry(c).frame;
        EXPECT_TRUE(column.visible);
        EXPECT_TRUE(column.filled);
        EXPECT_EQ(column.fill, fills[c]);
        // Columns are 257.4 wide at a pitch of 258.72, which leaves 1.32 between them: column 0
        // ends at 257.4 and column 1 starts at 258.72.
        EXPECT_EQ(column.rect, (Rect{c * 258.72, 50, 257.4, 528}));
        const LabelView& name = d.entry(c).name;
        EXPECT_EQ(name.text, d.state.state_name[t]);
        EXPECT_TRUE(name.transparent);
        EXPECT_GT(name.z, column.z);
        const LabelView& clue_label = d.entry(c).clue;
        EXPECT_EQ(clue_label.text, d.state.clue_text[t][clue] + "  ");
        EXPECT_TRUE(clue_label.transparent);
        EXPECT_GT(clue_label.z, column.z);
        EXPECT_EQ(clue_label.rect.left, name.rect.left + 119.9 + 8);
        // 132 wide at most, and ending inside the column's outline of width 2.
        EXPECT_DOUBLE_EQ(clue_label.rect.right(), column.rect.right() - 2);
        EXPECT_LE(clue_label.rect.width, 132);
        EXPECT_EQ(clue_label.font, (Font{"Times New Roman", 10, false, false}));
        EXPECT_EQ(d.entry(c).picture.file, small_picture_name(t));
        EXPECT_TRUE(d.entry(c).picture.border);

        const EssayBoxView& box = d.view().fact_list_rich[c];
        EXPECT_TRUE(box.visible);
        EXPECT_EQ(box.back, fills[c]);
        // The box starts 8 inside the column and is 8 narrower, so both end at the same right
        // edge.
        EXPECT_EQ(box.rect, (Rect{c * 258.72 + 8, 196, 257.4 - 8, 280}));
        EXPECT_DOUBLE_EQ(box.right_margin, 229.4);
        EXPECT_EQ(box.text, build_essay_view(paragraphs));
        // Repeats the clue-to-paragraph mapping set up at the start: clue 2 gives paragraph 2,
        // clue 5 gives paragraph 1.
        const int paragraph = clue <= 3 ? clue : 1;
        const SentenceLocation bold = locate_sentence(paragraphs, paragraph, 2);
        EXPECT_GT(bold.length, 0);
        EXPECT_EQ(box.bold_start, bold.start);
        EXPECT_EQ(box.bold_length, bold.length);
        // For paragraph 1 the caret stays at the start of the text; for a later one it lies 100
        // characters past that paragraph's start.
        EXPECT_EQ(box.caret, paragraph == 1 ? 0 : bold.paragraph_offset + 100);
        EXPECT_FALSE(d.view().command_facts[c].visible);
    }
    for (int i = 0; i < 12; ++i) {
        EXPECT_FALSE(d.card(i).clickable);
    }
    // A copy is needed because values() returns a reference, which would follow any change made by
    // the clicks and make the comparison meaningless.
    const GameValues before = d.values();
    d.click(0);
    d.click(3);
    EXPECT_EQ(d.values().pick_count, before.pick_count);
    EXPECT_EQ(d.entry(0).frame.fill, colours::yellow);
}

// Plays the rest of a two-round game on subject 4 to the review after the Game Over banner.
void play_last_round_to_review(GameDriver& d) {
    // The call both leaves the first review and names the next screen, so the driver must already
    // be at that review. The same model then deals the last round.
    ASSERT_EQ(d.model->click_review_continue(), ScreenId::ThreeObject);
    d.open();
    ASSERT_TRUE(d.model->dealing_memory().last_round);
    play_to_review(d);
    ASSERT_EQ(d.view().review_continue_command.caption, "Show Scores Summary");
}

// Names of more than 16 characters, so that the rows show where the smaller size applies.
GameState long_name_state() {
    // The fixed part is 18 characters long, so the names come to 19 or 20 with their number.
    GameState state = make_game_state();
    for (int t = 1; t <= 50; ++t) {
        state.state_name[t] = "A LONG STATE NAME " + std::to_string(t);
    }
    return state;
}

// Every state named with exactly `length` characters, each name different.
GameState names_of_length(std::size_t length) {
    GameState state = make_game_state();
    for (int t = 1; t <= 50; ++t) {
        // Padding or cutting to length keeps the names distinct from 8 characters up. State 7 at
        // length 16 becomes "STATE 7 " and eight X. Distinct names matter because choose_name
        // finds its button by caption.
        std::string name = "STATE " + std::to_string(t) + " ";
        name.resize(length, 'X');
        state.state_name[t] = name;
    }
    return state;
}

TEST(Review, NamesOfMoreThanSixteenCharactersAreSetSmaller) {
    const struct {
        const char* layout;
        ScreenId screen;
        int level;
        LabelView ReviewEntryView::*name; // the name of slot 1 that takes the smaller size
        double normal;
    } layouts[] = {
        {"columns", ScreenId::ThreeObject, 2, &ReviewEntryView::name, 9},
        {"rows, second name", ScreenId::ThreeObject, 6, &ReviewEntryView::second_name, 10},
        {"cards", ScreenId::SixObject, 4, &ReviewEntryView::name, 10},
    };
    for (const auto& layout : layouts) {
        // The two lengths sit on either side of the limit: 16 keeps the layout's normal size, 17
        // drops to 8.
        for (const std::size_t length : {16u, 17u}) {
            SCOPED_TRACE(std::string(layout.layout) + ", " + std::to_string(length));
            GameDriver d(layout.screen, layout.level, 1, names_of_length(length));
            d.open();
            play_to_review(d);
            const LabelView& name = d.entry(0).*layout.name;
            ASSERT_EQ(name.text.size(), length);
            EXPECT_EQ(name.font.size, length > 16 ? 8 : layout.normal);
        }
    }
}

TEST(Review, ColumnsAfterTheGameOverBannerSitCloserAndLoseTheirBorders) {
    GameDriver d(ScreenId::ThreeObject, 2, 4);
    d.open();
    play_to_review(d);
    // The order matters: the last round is reached from the first round's review, on the same
    // driver.
    for (const bool last : {false, true}) {
        SCOPED_TRACE(last ? "last round" : "first round");
        if (last) {
            play_last_round_to_review(d);
        }
        for (int c = 0; c < 3; ++c) {
            const LabelView& name = d.entry(c).name;
            EXPECT_DOUBLE_EQ(d.entry(c).clue.rect.left, name.rect.left + 119.9 + (last ? 6 : 8));
            EXPECT_EQ(d.entry(c).picture.border, !last);
        }
    }
}

TEST(Review, RowsAfterTheGameOverBannerTakeTheirOwnSpacing) {
    GameDriver d(ScreenId::ThreeObject, 6, 4, long_name_state());
    d.open();
    play_to_review(d);
    // Each label's left edge is built from the one before it, using this width. In the first round
    // the name is at 45.96, the first clue at 45.96 + 159.84 + 15 = 220.8, the second clue at
    // 393.64, the second picture at 547.48 and the second name at 531.48. The gap of -6 lets the
    // picture overlap the second clue.
    const double width = 159.84;
    const struct {
        bool last;
        double first_name_left;
        double first_name_size;
        double first_gap;
        double second_gap;
        double second_picture_gap; // from the second clue's right edge
        double second_name_shift;
    } cases[] = {
        {false, 39.96 + 6, 10, 15, 13, -6, 16},
        {true, 39.96, 8, 13.2, 13.2, 13.2, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.last ? "last round" : "first round");
        if (c.last) {
            play_last_round_to_review(d);
        }
        for (int r = 0; r < 3; ++r) {
            SCOPED_TRACE(r);
            const ReviewEntryView& row = d.entry(r);
            const LabelView& first_name = row.name;
            const LabelView& first_clue = row.clue;
            const LabelView& second_clue = row.second_clue;
            const PictureView& second_picture = row.second_picture;
            const LabelView& second_name = row.second_name;
            EXPECT_DOUBLE_EQ(first_name.rect.left, c.first_name_left);
            EXPECT_EQ(first_name.font.size, c.first_name_size);
            // The second name is small in both rounds, whereas the first name shrinks only in the
            // last one.
            EXPECT_EQ(second_name.font.size, 8);
            EXPECT_DOUBLE_EQ(first_clue.rect.left, c.first_name_left + width + c.first_gap);
            EXPECT_DOUBLE_EQ(second_clue.rect.left, first_clue.rect.left + width + c.second_gap);
            EXPECT_DOUBLE_EQ(second_picture.rect.left,
                             second_clue.rect.left + width + c.second_picture_gap);
            EXPECT_DOUBLE_EQ(second_name.rect.left, second_picture.rect.left - c.second_name_shift);
            EXPECT_EQ(row.picture.border, !c.last);
            EXPECT_EQ(second_picture.border, !c.last);
            EXPECT_TRUE(d.view().command_facts[r].visible);
        }
    }
}

TEST(Review, ModeFiveRowsAndTheirEssayPanel) {
    GameDriver d(ScreenId::ThreeObject, 6, 1);
    d.model->set_essay_source([](int) { return essay_fixture(); });
    d.open();
    play_to_review(d);
    EXPECT_EQ(d.view().review.layout, ReviewLayout::Rows);
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        const int s = r + 1;
        const int t = d.model->dealt().dealt_state[s];
        const ReviewEntryView& entry = d.entry(r);
        const ShapeView& row = entry.frame;
        // Rows are 146.52 high at a pitch of 149.85, so 3.33 separates them.
        EXPECT_EQ(row.rect, (Rect{39.96, 33.3 + r * 149.85, 692.4, 146.52}));
        EXPECT_FALSE(row.filled);
        EXPECT_EQ(entry.name.text, d.state.state_name[t]);
        EXPECT_EQ(entry.second_name.text, d.state.state_name[t]);
        EXPECT_EQ(entry.clue.text, d.state.clue_text[t][d.model->dealt().dealt_clue[s]]);
        EXPECT_EQ(entry.second_clue.text, d.state.clue_text[t][d.model->dealt().second_clue[s]]);
        EXPECT_EQ(entry.picture.file, small_picture_name(t));
        EXPECT_EQ(entry.second_picture.file, small_picture_name(t));
        // Only the second clue keeps a white back; the name at the row's end lies over it.
        EXPECT_TRUE(entry.name.transparent);
        EXPECT_TRUE(entry.clue.transparent);
        EXPECT_FALSE(entry.second_clue.transparent);
        EXPECT_TRUE(entry.second_name.transparent);
        EXPECT_GT(entry.second_name.z, entry.second_picture.z);
        EXPECT_GT(entry.second_picture.z, entry.second_clue.z);
        const ButtonView& essay = d.view().command_facts[r];
        EXPECT_TRUE(essay.visible);
        EXPECT_EQ(essay.caption, "Essay");
        EXPECT_DOUBLE_EQ(essay.rect.top, row.rect.bottom() - 26.4);
        // It ends where a 60-wide button 66 left of the row's right edge would, and starts 2
        // right of the second picture (123 wide and a border), which reaches into that corner.
        const PictureView& second_picture = entry.second_picture;
        // With the first-round spacing the second picture is at 547.48, so the button runs from
        // 674.48 to 726.36 and is 51.88 wide instead of 60.
        EXPECT_DOUBLE_EQ(essay.rect.left, second_picture.rect.left + 123 + 2 + 2);
        EXPECT_DOUBLE_EQ(essay.rect.right(), row.rect.right() - 66 + 60);
    }
    // The index counts rows from 0, so this opens the second row's essay; the panel is box 0
    // whichever row is chosen.
    d.model->click_essay_button(1);
    const EssayBoxView& panel = d.view().fact_list_rich[0];
    EXPECT_TRUE(panel.visible);
    // The second argument puts two line breaks ahead of the essay, as the next check shows.
    EXPECT_EQ(panel.text, build_essay_view(split_paragraphs(essay_fixture()), true));
    EXPECT_EQ(panel.text.substr(0, 4), "\r\n\r\n");
    EXPECT_EQ(panel.bold_length, 0);
    EXPECT_EQ(panel.rect, (Rect{19.96, 63.3, 355, 3 * 146.52 - 25}));
    EXPECT_TRUE(d.view().command_off.visible);
    EXPECT_TRUE(d.view().fact_list_background.visible);
    // The button must lie above the panel and the panel above its background, or one would cover
    // the other.
    EXPECT_GT(d.view().command_off.z, panel.z);
    EXPECT_GT(panel.z, d.view().fact_list_background.z);
    d.model->click_go_back();
    EXPECT_FALSE(d.view().fact_list_rich[0].visible);
    EXPECT_FALSE(d.view().command_off.visible);
    EXPECT_FALSE(d.view().fact_list_background.visible);
}

TEST(Review, SixObjectEssaysBoldTheClueExceptAtLevelSeven) {
    GameState state = make_game_state();
    // With every clue pointing at paragraph 2, sentence 2, one expected bold range serves whatever
    // clue is dealt.
    for (int t = 1; t <= 50; ++t) {
        for (int n = 1; n <= 6; ++n) {
            state.clue_essay_paragraph[t][n] = 2;
            state.clue_essay_sentence[t][n] = 2;
        }
    }
    const auto paragraphs = split_paragraphs(essay_fixture());
    const SentenceLocation bold = locate_sentence(paragraphs, 2, 2);
    for (int level : {4, 5, 7}) {
        SCOPED_TRACE(level);
        GameDriver d(ScreenId::SixObject, level, 1, state);
        d.model->set_essay_source([](int) { return essay_fixture(); });
        d.open();
        play_to_review(d);
        EXPECT_EQ(d.view().review.layout, ReviewLayout::Cards);
        for (int c = 0; c < 6; ++c) {
            const ShapeView& frame = d.entry(c).frame;
            // Cards fill the left column first, then the right: card 4 is at left 440, top 190.
            EXPECT_EQ(frame.rect, (Rect{c < 3 ? 88.0 : 440.0, std::array{40.0, 190.0, 340.0}[c % 3],
                                        270, 135}));
            EXPECT_TRUE(d.view().command_facts[c].visible);
            EXPECT_EQ(d.entry(c).clue.rect.left, frame.rect.left + 123 + 8);
            EXPECT_EQ(d.values().review_paragraph[c], 2);
        }
        d.model->click_essay_button(3);
        const EssayBoxView& panel = d.view().fact_list_rich[0];
        EXPECT_EQ(panel.text, build_essay_view(paragraphs));
        // At level 7 the essay text is the same but nothing is bold and the caret stays at the
        // start.
        if (level == 7) {
            EXPECT_EQ(panel.bold_length, 0);
            EXPECT_EQ(panel.caret, 0);
        } else {
            EXPECT_EQ(panel.bold_start, bold.start);
            EXPECT_EQ(panel.bold_length, bold.length);
            // The caret goes to the end of the clue's paragraph; paragraphs count from 1 in the
            // clue data but from 0 in the vector, so paragraph 2 is paragraphs[1].
            EXPECT_EQ(panel.caret, bold.paragraph_offset + static_cast<int>(paragraphs[1].size()));
        }
        EXPECT_EQ(panel.rect, (Rect{68, 70, 355, 405}));
        EXPECT_EQ(d.view().command_off.rect.left, 208);
        d.model->click_go_back();
        // Going back empties the panel's text as well as hiding it.
        EXPECT_EQ(d.view().fact_list_rich[0].text, "");
        EXPECT_FALSE(d.view().fact_list_rich[0].visible);
    }
}

} // namespace
} // namespace tallaroo::testing
