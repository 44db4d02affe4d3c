// Runs at whatever factor the screen gives the board: 1 on the plain offscreen screen, 1.5 on
// the full HD screen the zoomed run of this program gives it.
#include "GameScreenTestSupport.h"
#include "game/CardFocus.h"
#include "ui/WindowScale.h"

#include <QScreen>

namespace tallaroo::testing {
namespace {

using GameScreenZoom = GameScreenTest;

TEST_F(GameScreenZoom, TheBoardIsTheDesignTimesTheFactorLinesAndPicturesIncluded) {
    start_game(1);
    const double f = scale_of(screen().board());
    const bool zoomed_run = screen().screen()->size().width() >= 1920;
    EXPECT_DOUBLE_EQ(f, zoomed_run ? 1.5 : 1.0);
    EXPECT_EQ(screen().board()->size(), QSize(scaled(780, f), scaled(515, f)));
    for (int i = 0; i < 2 * n(); ++i) {
        const QPoint origin(std::array{66, 304, 542}[i % 3], std::array{40, 266}[i / 3]);
        auto* border = control<ShapeWidget>(indexed("card_border_shape", i));
        EXPECT_EQ(border->shape_rect(), scaled(QRect(origin + QPoint(9, 9), QSize(166, 186)), f));
        EXPECT_EQ(border->look().line_width, scaled(5, f));
        auto* picture = control<QLabel>(indexed("Image1", i));
        if (picture->isVisible()) {
            // Drawn at the board's resolution, at the picture's designed size times the factor.
            EXPECT_EQ(picture->size(), QSize(scaled(161, f), scaled(149, f)));
            const QPixmap shown = picture->pixmap();
            EXPECT_EQ(shown.size(), picture->size() * picture->devicePixelRatioF());
        }
    }
    EXPECT_DOUBLE_EQ(label("instruction_label")->font().pointSizeF(), 15.75 * f);
}

TEST_F(GameScreenZoom, AZoomWhileARoundIsOnRedrawsTheBoardAndKeepsTheRound) {
    start_game(4);
    click_card(card_a(1));
    const int score_before = model().values().round_score;
    const double before = scale_of(screen().board());
    screen().show();
    QApplication::setActiveWindow(&screen());
    QTest::keyClick(&screen(), Qt::Key_Minus, Qt::ControlModifier);
    const double after = scale_of(screen().board());
    EXPECT_LT(after, before);
    const int a = card_a(1);
    const QPoint at(std::array{50, 230, 410, 590}[a % 4], std::array{40, 190, 340}[a / 4]);
    EXPECT_EQ(frame(a)->shape_rect(), scaled(QRect(at, QSize(140, 141)), after));
    // The round goes on where it was: the pair completes by the same clicks.
    click_card(card_b(1));
    EXPECT_GT(model().values().round_score, score_before);
    QTest::keyClick(&screen(), Qt::Key_0, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(scale_of(screen().board()), before);
}

} // namespace
} // namespace tallaroo::testing
