/*
 * Checks the bitmap hand cursor's size and hot spot, then switches one label between clickable and
 * not.
 */
#include "ui/Widgets.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace tallaroo {
namespace {

TEST(Pointers, TheHandPointsWithItsFingertipAndMarksWhatCanBeClicked) {
    const QCursor& hand = hand_cursor();
    EXPECT_EQ(hand.shape(), Qt::BitmapCursor);
    EXPECT_EQ(hand.pixmap().size(), QSize(32, 32));
    EXPECT_EQ(hand.hotSpot(), QPoint(12, 1)); // the fingertip of the bundled picture

    QLabel label;
    EXPECT_FALSE(shows_hand(&label));
    set_clickable(&label, true);
    EXPECT_TRUE(shows_hand(&label));
    set_clickable(&label, false);
    EXPECT_FALSE(shows_hand(&label));
    // Switching clickable off sets the forbidden cursor; the label does not return to the default
    // arrow.
    EXPECT_EQ(label.cursor().shape(), Qt::ForbiddenCursor);
}

} // namespace
} // namespace tallaroo
