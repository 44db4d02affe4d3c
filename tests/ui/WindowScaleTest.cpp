/*
 * Checks how real Qt windows are scaled, from widget geometry and fonts to keys, full screen and
 * pictures. The fixture puts an in-memory settings object in place; a test window built afterwards
 * takes its factor from it, and key presses change the live factor and write the setting back.
 * Widgets are placed in designed units, so each expected rectangle is the designed one times the
 * factor, plus the content origin in full screen. Settings must be written before the window that
 * should open with them is built. The last tests write small bitmaps in a temporary folder to see
 * which version is loaded.
 */
#include "ui/WindowScale.h"

#include "platform/Settings.h"
#include "support/TempFolder.h"
#include "ui/Widgets.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>

namespace tallaroo {
namespace {

using testing::TempFolder;

// A small window built the way the screens build theirs, in designed units.
struct TestWindow {
    // The scale is set up before the children, which then give designed units only: at zoom 2.00
    // the button placed at 10, 20 ends up at 20, 40.
    explicit TestWindow(WindowRole role = WindowRole::Main) {
        window = std::make_unique<QWidget>(nullptr, Qt::Window);
        init_window_scale(window.get(), QSize(300, 200), role);
        button = new QPushButton(QStringLiteral("Go"), window.get());
        place(button, 10, 20, 100, 30);
        set_design_font(button, make_font(QStringLiteral("Arial"), 10, true));
        caption = new_label(QStringLiteral("A caption"), window.get());
        set_design_font(caption, make_font(QStringLiteral("Arial"), 12));
        // Placed without a size, because fit_to_text supplies it. The font is set first, since the
        // text's size depends on it.
        place(caption, 150, 20, 0, 0);
        fit_to_text(caption);
    }
    // ASSERT_TRUE returns from the function it stands in, which therefore has to return void.
    // Tests that press keys call this first.
    void show() {
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    std::unique_ptr<QWidget> window;
    // Owned by the window as its parent, so the plain pointer is valid only as long as the window.
    QPushButton* button = nullptr;
    QLabel* caption = nullptr;
};

// Each test gets a fresh settings object, so no zoom carries over to the next. The pointer is
// cleared in TearDown, before the member it points to is destroyed.
struct WindowScaleFixture : ::testing::Test {
    void SetUp() override { set_display_settings(&settings); }
    void TearDown() override { set_display_settings(nullptr); }
    MemorySettings settings;
};

TEST_F(WindowScaleFixture, AtFactorOneEverythingIsAtItsDesignedPlaceAndSize) {
    TestWindow t;
    EXPECT_EQ(scale_of(t.window.get()), 1.0);
    EXPECT_EQ(t.window->size(), QSize(300, 200));
    EXPECT_EQ(t.button->geometry(), QRect(10, 20, 100, 30));
    EXPECT_EQ(t.button->font(), make_font(QStringLiteral("Arial"), 10, true));
    EXPECT_EQ(content_origin(t.window.get()), QPoint(0, 0));
}

TEST_F(WindowScaleFixture, ARememberedZoomScalesPlacesFontsAndTextSizedLabels) {
    settings.set_value("display/zoom", "2.00");
    // Measured on a label outside any scaled window, as the size to compare with.
    const QSize caption_at_one = [] {
        QLabel l(QStringLiteral("A caption"));
        l.setFont(make_font(QStringLiteral("Arial"), 12));
        l.adjustSize();
        return l.size();
    }();
    TestWindow t;
    EXPECT_EQ(scale_of(t.window.get()), 2.0);
    EXPECT_EQ(t.window->size(), QSize(600, 400));
    EXPECT_EQ(t.button->geometry(), QRect(20, 40, 200, 60));
    EXPECT_DOUBLE_EQ(t.button->font().pointSizeF(), 20.0);
    EXPECT_EQ(t.caption->pos(), QPoint(300, 40));
    // Only more than one and a half times is asked for, since text widths need not double exactly
    // with the font size.
    EXPECT_GT(t.caption->width(), caption_at_one.width() * 3 / 2);
    EXPECT_EQ(design_geometry(t.button), QRect(10, 20, 100, 30));
}

TEST_F(WindowScaleFixture, ZoomKeysStepTheFactorRememberItAndResetToTheComfortableOne) {
    TestWindow t;
    t.show();
    QTest::keyClick(t.window.get(), Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(scale_of(t.window.get()), 1.25);
    EXPECT_EQ(settings.value("display/zoom"), "1.25");
    // The edges are rounded, not the width: left 12.5 becomes 13 and right 137.5 becomes 138,
    // which leaves 125. Likewise top 25 and bottom 62.5, rounded to 63, leave 38.
    EXPECT_EQ(t.button->geometry(), QRect(13, 25, 125, 38));
    // Ctrl+= is the same key without Shift on most keyboards.
    QTest::keyClick(t.window.get(), Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(scale_of(t.window.get()), 1.5);
    // Three steps down from 1.5: 1.25, 1.0, then 0.9.
    QTest::keyClick(t.window.get(), Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClick(t.window.get(), Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClick(t.window.get(), Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(scale_of(t.window.get()), 0.9);
    EXPECT_EQ(t.window->size(), QSize(270, 180));
    QTest::keyClick(t.window.get(), Qt::Key_0, Qt::ControlModifier);
    // The reset stores "auto" rather than a number, so the factor is again chosen to suit the
    // screen.
    EXPECT_EQ(settings.value("display/zoom"), "auto");
    // The offscreen screen is 800 pixels wide: the comfortable factor there is 1.
    EXPECT_DOUBLE_EQ(scale_of(t.window.get()), 1.0);
    EXPECT_EQ(t.button->geometry(), QRect(10, 20, 100, 30));
}

TEST_F(WindowScaleFixture, ZoomingInStopsWhereTheWindowStillFitsTheScreen) {
    TestWindow t;
    t.show();
    // Far more presses than there are steps, so the last ones must leave the window at its limit.
    for (int i = 0; i < 20; ++i) {
        QTest::keyClick(t.window.get(), Qt::Key_Plus, Qt::ControlModifier);
    }
    const QRect area = t.window->screen()->availableGeometry();
    EXPECT_GT(scale_of(t.window.get()), 2.0);
    EXPECT_LE(t.window->width(), area.width());
    EXPECT_LE(t.window->height() + 34, area.height()); // with the frame the program assumes
}

TEST_F(WindowScaleFixture, AZoomReachesEveryOpenWindowAndTheNextOneOpened) {
    TestWindow first;
    TestWindow side(WindowRole::Side);
    first.show();
    QTest::keyClick(first.window.get(), Qt::Key_Plus, Qt::ControlModifier);
    // The key went to the first window only, and the side window has not even been shown.
    EXPECT_DOUBLE_EQ(scale_of(side.window.get()), 1.25);
    TestWindow later;
    EXPECT_DOUBLE_EQ(scale_of(later.window.get()), 1.25);
    // A fixed window (the splash) keeps the factor it would open at.
    TestWindow fixed(WindowRole::Fixed);
    EXPECT_DOUBLE_EQ(scale_of(fixed.window.get()), 1.0);
}

TEST_F(WindowScaleFixture, F11ShowsTheDesignedWindowCentredOnTheWholeScreenAndBack) {
    TestWindow t;
    t.show();
    QTest::keyClick(t.window.get(), Qt::Key_F11);
    EXPECT_EQ(settings.value("display/full_screen"), "true");
    EXPECT_TRUE(t.window->isFullScreen());
    // Lets pending resize events arrive before the size and factor are read.
    QApplication::processEvents();
    const QSize screen = t.window->size();
    const double f = scale_of(t.window.get());
    // By width alone 800 / 300 gives about 2.66.
    EXPECT_GE(f, 2.6); // 300 x 200 on the 800-pixel offscreen screen
    const QRect content = content_rect(t.window.get());
    // One pixel of slack, as halving an odd size in whole pixels loses a half.
    EXPECT_LE(std::abs(content.center().x() - screen.width() / 2), 1);
    EXPECT_LE(std::abs(content.center().y() - screen.height() / 2), 1);
    EXPECT_EQ(t.button->geometry(),
              scaled(QRect(10, 20, 100, 30), f).translated(content.topLeft()));
    // A click lands on the button where it is drawn.
    QSignalSpy clicked(t.button, &QPushButton::clicked);
    // The click goes to whatever childAt finds at that point, so a button drawn elsewhere would
    // not receive it.
    QTest::mouseClick(t.window->childAt(t.button->geometry().center()), Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);

    // A side window never goes full screen.
    TestWindow side(WindowRole::Side);
    // The full screen setting is "true" at this point, so it is the role that keeps this window
    // out.
    EXPECT_FALSE(side.window->windowState() & Qt::WindowFullScreen);

    QTest::keyClick(t.window.get(), Qt::Key_F11);
    EXPECT_EQ(settings.value("display/full_screen"), "false");
    EXPECT_FALSE(t.window->isFullScreen());
    EXPECT_EQ(t.window->size(), QSize(300, 200));
    EXPECT_EQ(t.button->geometry(), QRect(10, 20, 100, 30));
}

TEST_F(WindowScaleFixture, ARememberedFullScreenOpensTheNextWindowFullScreen) {
    settings.set_value("display/full_screen", "true");
    TestWindow t;
    // The window is never shown here: the state is already set while it is being built.
    EXPECT_TRUE(t.window->windowState() & Qt::WindowFullScreen);
    EXPECT_GT(scale_of(t.window.get()), 1.0);
}

TEST(WindowScale, ScalesRectanglesByTheirEdgesFontsAndStyleLengths) {
    // Two neighbours stay neighbours at any factor.
    for (double f : {0.9, 1.25, 1.5, 1.75, 2.5}) {
        // At 1.75 the shared edge 43 becomes 75.25, so 75 for both. Rounding position and width
        // apart would give 18 + 58 = 76, an overlap of one pixel. QRect::right() is the last pixel
        // inside, hence the + 1 below.
        const QRect a = scaled(QRect(10, 10, 33, 7), f);
        const QRect b = scaled(QRect(43, 10, 33, 7), f);
        EXPECT_EQ(a.right() + 1, b.left()) << f;
    }
    EXPECT_EQ(scaled(QRect(3, 5, 7, 9), 1.0), QRect(3, 5, 7, 9));
    EXPECT_EQ(scaled(QRect(3, 5, 7, 9), 2.0), QRect(6, 10, 14, 18));
    EXPECT_DOUBLE_EQ(scaled(make_font(QStringLiteral("Arial"), 7.5), 2.0).pointSizeF(), 15.0);
    // Only numbers followed by px are scaled; the digits of the colour stay.
    EXPECT_EQ(scaled_style(QStringLiteral("border: 2px solid; width: 12px; color: #123"), 1.5),
              QStringLiteral("border: 3px solid; width: 18px; color: #123"));
    EXPECT_EQ(scaled_style(QStringLiteral("border: 1px solid"), 1.0),
              QStringLiteral("border: 1px solid"));
    // A hairline stays a line when shrunk.
    EXPECT_EQ(scaled_style(QStringLiteral("border: 1px solid"), 0.5),
              QStringLiteral("border: 1px solid"));
}

// A flat colour for each version lets one pixel tell which file was loaded.
QImage filled(QSize size, QColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

TEST(WindowScale, PicksTheSharpestPictureVersionThatIsThere) {
    EXPECT_EQ(picture_at_n_name("7_lrd.bmp", 2), "7_lrd@2x.bmp");
    EXPECT_EQ(picture_at_n_name("capital4.bmp", 3), "capital4@3x.bmp");
    // A dot in a folder's name does not count as the start of an extension.
    EXPECT_EQ(picture_at_n_name("dir.v/name", 2), "dir.v/name@2x");

    // Pictures are saved under relative names and later reached through folder.path(), so the test
    // relies on this folder being the working directory.
    TempFolder folder;
    ASSERT_TRUE(filled({10, 8}, Qt::red).save("7_lrd.bmp"));
    ASSERT_TRUE(filled({20, 16}, Qt::blue).save("7_lrd@2x.bmp"));
    const QPixmap one = best_picture("7_lrd.bmp", 1.0);
    EXPECT_EQ(one.size(), QSize(10, 8));
    EXPECT_EQ(one.devicePixelRatio(), 1.0);
    // With only the double version there, 1.25 takes it as the next one up and 3.0 as the largest
    // available.
    for (double ratio : {1.25, 2.0, 3.0}) {
        const QPixmap two = best_picture("7_lrd.bmp", ratio);
        EXPECT_EQ(two.size(), QSize(20, 16)) << ratio;
        EXPECT_EQ(two.devicePixelRatio(), 2.0) << ratio;
        EXPECT_EQ(two.toImage().pixelColor(0, 0), QColor(Qt::blue)) << ratio;
    }
    ASSERT_TRUE(filled({30, 24}, Qt::green).save("7_lrd@3x.bmp"));
    // 2.5 goes up to the triple version, while 2.0 is met exactly by the double one and looks no
    // further.
    EXPECT_EQ(best_picture("7_lrd.bmp", 2.5).devicePixelRatio(), 3.0);
    EXPECT_EQ(best_picture("7_lrd.bmp", 2.0).devicePixelRatio(), 2.0);

    // A version that is damaged, a FIFO or a folder is passed over for the next one.
    folder.write("7_lrd@3x.bmp", "BM not a bitmap");
    EXPECT_EQ(best_picture("7_lrd.bmp", 3.0).devicePixelRatio(), 2.0);
    // The name must be free first, because mkfifo fails on an existing one.
    std::filesystem::remove(folder.path() / "7_lrd@2x.bmp");
    // Opening a FIFO for reading normally blocks until a writer comes, so a loader that just
    // opened it would hang here.
    ASSERT_EQ(::mkfifo((folder.path() / "7_lrd@2x.bmp").c_str(), 0600), 0);
    std::filesystem::create_directory(folder.path() / "8_lrd@2x.bmp");
    ASSERT_TRUE(filled({10, 8}, Qt::red).save("8_lrd.bmp"));
    for (const char* name : {"7_lrd.bmp", "8_lrd.bmp"}) {
        const QPixmap fallback = best_picture(name, 2.0);
        EXPECT_EQ(fallback.size(), QSize(10, 8)) << name;
        EXPECT_EQ(fallback.devicePixelRatio(), 1.0) << name;
    }
    EXPECT_TRUE(best_picture("missing.bmp", 2.0).isNull());

    // Versions drawn as PNGs beside a bitmap count as well.
    ASSERT_TRUE(filled({10, 8}, Qt::red).save("9_srd.bmp"));
    ASSERT_TRUE(filled({20, 16}, Qt::blue).save("9_srd@2x.png", "PNG"));
    const QPixmap png = best_picture("9_srd.bmp", 2.0);
    EXPECT_EQ(png.size(), QSize(20, 16));
    EXPECT_EQ(png.devicePixelRatio(), 2.0);
}

TEST_F(WindowScaleFixture, APictureIsRedrawnForTheWindowsFactorAndLeftAloneAtOne) {
    TempFolder folder;
    ASSERT_TRUE(filled({10, 8}, Qt::red).save("7_lrd.bmp"));
    ASSERT_TRUE(filled({20, 16}, Qt::blue).save("7_lrd@2x.bmp"));
    TestWindow at_one;
    const QPixmap designed = load_picture_for("7_lrd.bmp", at_one.caption);
    EXPECT_EQ(designed.size(), QSize(10, 8));
    EXPECT_EQ(designed.toImage(), best_picture("7_lrd.bmp", 1.0).toImage());

    // Changed after at_one was built, which stays at factor 1, so both factors can be compared
    // side by side.
    settings.set_value("display/zoom", "1.50");
    TestWindow zoomed;
    const QPixmap sharp = load_picture_for("7_lrd.bmp", zoomed.caption);
    EXPECT_EQ(sharp.size(), QSize(15, 12));
    // Blue near the middle shows that the 20 x 16 version was shrunk to 15 x 12, rather than the
    // red 10 x 8 one enlarged.
    EXPECT_EQ(sharp.toImage().pixelColor(7, 6), QColor(Qt::blue));
    ScaledPicture background("7_lrd.bmp", QSize(10, 8));
    // Equal cache keys mean the very same pixmap is handed out at factor 1, not a redrawn copy.
    EXPECT_EQ(background.for_widget(at_one.window.get()).cacheKey(),
              background.designed().cacheKey());
    EXPECT_EQ(background.for_widget(zoomed.window.get()).size(), QSize(15, 12));
}

} // namespace
} // namespace tallaroo
