/*
 * Checks the game window as real Qt widgets: card positions, picture sizes, captions, status bar,
 * window placement and one seeded deal. The fixture starts a level, and the tests read the widgets
 * back by name and index. Card positions are computed from the index, while card_a and card_b find
 * where the deal has put a slot's two cards. A test that plays several levels closes the window
 * and flushes its deletion before starting the next.
 */
#include "GameScreenTestSupport.h"

#include <QScreen>

namespace tallaroo::testing {
namespace {

using GameScreenBoard = GameScreenTest;

// Expected layout of one screen in board pixels. The number of lefts is the number of columns, and
// both frame offsets are measured from a card's top left corner.
struct BoardCase {
    int level;
    std::vector<int> lefts;
    std::vector<int> tops;
    QSize frame;      // selection frame
    QPoint frame_at;  // relative to the card origin
    QPoint border_at; // card frame
    QSize border;
    int border_width;
};

TEST_F(GameScreenBoard, CardsStandOnTheBoardGridOfEachScreen) {
    const std::vector<BoardCase> cases = {
        {1, {66, 304, 542}, {40, 266}, {177, 197}, {4, 4}, {9, 9}, {166, 186}, 5},
        {4, {50, 230, 410, 590}, {40, 190, 340}, {140, 141}, {0, 0}, {4, 4}, {131, 132}, 7},
    };
    for (const BoardCase& c : cases) {
        SCOPED_TRACE(c.level);
        start_game(c.level);
        EXPECT_EQ(screen().board()->size(), QSize(780, 515));
        const int columns = static_cast<int>(c.lefts.size());
        for (int i = 0; i < 2 * n(); ++i) {
            // Cards are numbered row by row. On level 1, card 5 is in column 5 % 3 = 2 and row 5 /
            // 3 = 1, which gives (542, 266), with its border 9 further in at (551, 275).
            const QPoint origin(c.lefts[i % columns], c.tops[i / columns]);
            // Selection frames are not drawn until a card is picked.
            EXPECT_FALSE(frame(i)->isVisible());
            auto* border = control<ShapeWidget>(indexed("card_border_shape", i));
            EXPECT_TRUE(border->isVisible());
            EXPECT_EQ(border->shape_rect(), QRect(origin + c.border_at, c.border));
            EXPECT_EQ(border->look().line, QColor(192, 192, 0));
            EXPECT_EQ(border->look().line_width, c.border_width);
            EXPECT_TRUE(shows_hand(control(indexed("capsule_title", i))));
        }
        // The first pick shows where the selection frame lies.
        click_card(card_a(1));
        // Taking the offset off the frame's corner must give the card's origin. The index comes
        // from the deal, so the expected position is looked up.
        EXPECT_EQ(frame(card_a(1))->shape_rect().topLeft() - c.frame_at,
                  QPoint(c.lefts[card_a(1) % columns], c.tops[card_a(1) / columns]));
        EXPECT_EQ(frame(card_a(1))->shape_rect().size(), c.frame);
        // The flag is set before closing so that the close counts as a change of screen. The old
        // window has to be gone before the next level starts.
        context->state.switching_screens = true;
        screen().close();
        flush_deletes();
    }
}

TEST_F(GameScreenBoard, ThreeObjectPicturesShowAtTheirOwnSizeAndSixObjectPicturesStretch) {
    start_game(1);
    const int a = card_a(1);
    // The deal decides where the picture card lies. Card 4 would be in column 1 and row 1, at
    // (304, 266), and its picture at (315, 309).
    const QPoint origin(std::array{66, 304, 542}[a % 3], std::array{40, 266}[a / 3]);
    auto* picture = control<QLabel>(indexed("Image1", a));
    EXPECT_TRUE(picture->isVisible());
    EXPECT_EQ(picture->geometry(), QRect(origin + QPoint(11, 43), QSize(161, 149)));
    EXPECT_FALSE(picture->hasScaledContents());
    // The name card of level 1 is a text card: white panel, no picture.
    EXPECT_FALSE(control(indexed("Image1", card_b(1)))->isVisible());
    EXPECT_TRUE(control(indexed("capsule_title_background", card_b(1)))->isVisible());
    // The state names are held as Windows-1252 bytes and must be converted before they are
    // compared with Qt text.
    EXPECT_EQ(text_of(indexed("capsule_title", card_b(1))),
              from_cp1252(state().state_name[dealt(1)]));

    context->state.switching_screens = true;
    screen().close();
    flush_deletes();
    start_game(4);
    const int b = card_a(2);
    const QPoint small_origin(std::array{50, 230, 410, 590}[b % 4],
                              std::array{40, 190, 340}[b / 4]);
    auto* small = control<QLabel>(indexed("Image1", b));
    EXPECT_EQ(small->geometry(), QRect(small_origin + QPoint(8, 22), QSize(123, 110)));
    // The label scales its picture to 123 x 110 here, whereas on level 1 the label is 161 x 149
    // and leaves the picture at its own size.
    EXPECT_TRUE(small->hasScaledContents());
}

TEST_F(GameScreenBoard, WindowShowsCaptionInstructionAndStatusBar) {
    start_game(2, 0);
    EXPECT_EQ(screen().windowTitle(),
              QStringLiteral(" Tallaroo           Level 2          All States"));
    EXPECT_EQ(screen().objectName(), QStringLiteral("states_ez"));
    EXPECT_TRUE(shown("instruction_label"));
    EXPECT_EQ(text_of("instruction_label"),
              QStringLiteral("Match the clue to the picture using the mouse."));
    EXPECT_EQ(text_of("game_level_label"), QStringLiteral("Level 2"));
    EXPECT_EQ(text_of("Problem_number_label"), QStringLiteral("Round 1 of 17"));
    EXPECT_EQ(text_of("total_game_score_label"), QStringLiteral("Total Score 0"));
    EXPECT_FALSE(shown("average_score_label"));
    EXPECT_TRUE(shown("status_strip"));
    // The strip is larger than the 780 x 515 board on purpose of its layout: it runs from -7 to
    // 796 across and down to 519, so its outer edges fall outside the board.
    EXPECT_EQ(control("status_strip")->geometry(), QRect(-7, 488, 803, 31));
    // Every status label fits its text.
    for (const char* name : {"game_level_label", "Problem_number_label", "time_status_bonus",
                             "score_status_label", "total_game_score_label"}) {
        QLabel* l = label(QLatin1String(name));
        // A size hint wider than the label would mean that the text is cut off.
        EXPECT_LE(l->sizeHint().width(), l->width()) << name;
    }
    // Arial bold 12 points is 16 pixels on the standard display the board is laid out for,
    // and stays 16 pixels on a display with larger fonts.
    EXPECT_EQ(QFontInfo(label("game_level_label")->font()).pixelSize(), 16);
    // Level 2 starts at 56 and loses 2 per second, so 4.3 seconds leave 47.4, shown as 47 once
    // tick2 refreshes the label.
    fakes.clock.advance(4.3);
    tick2();
    EXPECT_EQ(text_of("time_status_bonus"), QStringLiteral("Time Bonus 47"));
}

TEST_F(GameScreenBoard, WindowIsFixedInSizeWithoutMinimiseOrMaximise) {
    start_game(5);
    EXPECT_EQ(screen().objectName(), QStringLiteral("states_tz"));
    // Equal minimum and maximum sizes are what keep the window from being resized.
    EXPECT_EQ(screen().minimumSize(), screen().maximumSize());
    EXPECT_FALSE(screen().windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(screen().windowFlags() & Qt::WindowMaximizeButtonHint);
    // The board begins directly below the menu bar, so its offset in the window is the bar's
    // height.
    EXPECT_EQ(screen().board()->mapTo(&screen(), QPoint(0, 0)).y(),
              screen().menu_bar()->sizeHint().height());
    // Centred on the display, then raised by 200 twips.
    const QRect display = screen().screen()->geometry();
    const QSize size = screen().frameGeometry().size();
    // There are 1440 twips to an inch. At 96 dots per inch a pixel is 15 twips, so 200 twips raise
    // the window by 13.33 pixels.
    const double twips_per_pixel = 1440.0 / screen().screen()->logicalDotsPerInchY();
    // The vertical offset is truncated only after the subtraction. With 500 pixels to spare at 96
    // dots per inch, 250 - 13.33 = 236.67 gives 236, while rounding the raise first would give
    // 237.
    EXPECT_EQ(screen().frameGeometry().topLeft(),
              QPoint(display.left() + (display.width() - size.width()) / 2,
                     display.top() + static_cast<int>((display.height() - size.height()) / 2.0 -
                                                      200.0 / twips_per_pixel)));
}

} // namespace
} // namespace tallaroo::testing

namespace tallaroo::testing {
namespace {

using GameScreenGolden = GameScreenTest;

// The seeded deal of a level 4 round as the board shows it, card by card.
TEST_F(GameScreenGolden, SeededLevelFourBoardShowsTheSameCardsEveryRun) {
    start_game(4, 1);
    QStringList shown_cards;
    for (int i = 0; i < 12; ++i) {
        // The prefix records whether the picture is visible, so a card that shows its name without
        // its picture would not match.
        const bool picture = shown(indexed("Image1", i));
        shown_cards << (picture ? QStringLiteral("[picture] ") : QString()) +
                           text_of(indexed("capsule_title", i));
    }
    // The list follows the card index, four to a board row, although it is written three to a
    // line. Each of the six states appears once as a picture and once as a clue. A change in the
    // order or number of random draws while dealing can alter it.
    const QStringList golden = {
        "clue 4 of VERMONT",       "[picture] NEW JERSEY",   "clue 2 of RHODE ISLAND",
        "clue 2 of NEW HAMPSHIRE", "[picture] RHODE ISLAND", "clue 1 of NEW JERSEY",
        "[picture] NEW HAMPSHIRE", "[picture] NEW YORK",     "clue 2 of NEW YORK",
        "clue 6 of PENNSYLVANIA",  "[picture] PENNSYLVANIA", "[picture] VERMONT"};
    EXPECT_EQ(shown_cards, golden);
}

} // namespace
} // namespace tallaroo::testing
