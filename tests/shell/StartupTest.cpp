#include "shell/Startup.h"

#include "shell/SplashPicture.h"
#include "shell/StartupScreen.h"
#include "support/Fakes.h"
#include "support/RecordingNavigator.h"
#include "support/TempFolder.h"
#include "ui/ScreenContext.h"
#include "ui/Widgets.h"
#include "ui/WindowScale.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <gtest/gtest.h>

namespace tallaroo {
namespace {

using namespace tallaroo::testing;

TEST(StartupChecks, ThresholdsOfTheDisplayAndFontChecks) {
    // 800 pixels at 96 dpi are 800 * 1440 / 96 = 12000 twips and ask nothing. A larger and a
    // smaller width both warn, so the check is not a plain minimum.
    EXPECT_FALSE(display_needs_warning(12000));
    EXPECT_TRUE(display_needs_warning(15360)); // 1024 pixels
    EXPECT_TRUE(display_needs_warning(9600));  // 800 pixels at 120 dpi
    // 70 is the widest accepted value and 71 the first that warns; the splash tests compare
    // font_test_width() with the same limit.
    EXPECT_FALSE(font_needs_warning(70));
    EXPECT_TRUE(font_needs_warning(71));
}

TEST(StartupChecks, MessagesKeepTheirExactLines) {
    // The search is exact, down to the two blanks after "1." here and the single blank after "5."
    // below.
    EXPECT_NE(display_message_text().find("\n\nTo change your screen resolution:\n1.  Right click"),
              std::string::npos);
    EXPECT_NE(
        font_message_text().find("4.  click on the advanced button\n5. Select small fonts\n\n"),
        std::string::npos);
}

// Members are built from top to bottom, and context uses fake and navigator in its initializer, so
// it has to stay last.
struct StartupFixture : ::testing::Test {
    TempFolder folder;
    FakeServices fake;
    RecordingNavigator navigator;
    ScreenContext context{fake.services(), navigator};
};

TEST_F(StartupFixture, LoadsTheCatalogueAndCreatesTheHistoryFile) {
    folder.copy_fixture("catalogue_minimal.txt", "statesclu_numb.txt");
    const StartupLoad load = load_game_state(context.state);
    ASSERT_TRUE(load.ok) << load.error_text;
    // The test copies in only the catalogue, so this file can only come from the load itself.
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "tallaroo.txt"));
    EXPECT_EQ(context.state.player_count(), 0);
    EXPECT_EQ(context.state.state_name[1], "ALASKA");
    EXPECT_EQ(context.state.level_number, 1);
    EXPECT_EQ(context.state.subject_index, 1);
    EXPECT_TRUE(context.state.sound_on);
}

TEST_F(StartupFixture, ReportsAMissingOrDamagedCatalogue) {
    StartupLoad load = load_game_state(context.state);
    EXPECT_FALSE(load.ok);
    EXPECT_NE(load.error_text.find("statesclu_numb.txt"), std::string::npos);

    // One state with one clue can be parsed but is too short a list. The error is expected to give
    // the count and the name in capitals, though the file has "Alaska".
    folder.write("statesclu_numb.txt", "Alaska$\r\n0101Only one\r\n\r\n");
    load = load_game_state(context.state);
    EXPECT_FALSE(load.ok);
    EXPECT_NE(load.error_text.find("lists 1 states"), std::string::npos);
    EXPECT_NE(load.error_text.find("ALASKA"), std::string::npos);
}

TEST_F(StartupFixture, SplashOpensTheSignInOnTheThirdTick) {
    folder.copy_fixture("catalogue_minimal.txt", "statesclu_numb.txt");
    StartupScreen splash(context);
    ASSERT_TRUE(splash.run_opening_steps());
    // An 800 x 600 display at 96 dpi with the program's interface font asks nothing.
    EXPECT_TRUE(fake.messages.shown.empty()) << fake.messages.shown.front().title;
    EXPECT_LE(splash.font_test_width(), 70);
    splash.show();
    // Ticks are called by hand and no events are processed between them, so the count is exact:
    // two change nothing, the third opens the sign-in and hides the splash.
    splash.tick();
    splash.tick();
    EXPECT_TRUE(navigator.opened.empty());
    EXPECT_TRUE(splash.isVisible());
    splash.tick();
    ASSERT_EQ(navigator.opened.size(), 1u);
    EXPECT_EQ(navigator.opened[0], ScreenId::SignIn);
    EXPECT_FALSE(splash.isVisible());
}

// The splash draws its captions itself: a label, or any name given before the window shows,
// would start the screen-reader bridge and its wait for the session bus before the first frame.
// Also run on a screen of twice the device pixels, where the splash opens below its designed
// size.
int brightest(QRgb c) {
    return std::max({qRed(c), qGreen(c), qBlue(c)});
}

TEST_F(StartupFixture, SplashFaceDrawsWhiteCaptionsWithAShadowAndElsewhereThePicture) {
    StartupScreen splash(context);
    EXPECT_TRUE(splash.findChildren<QWidget*>().isEmpty());
    EXPECT_TRUE(splash.accessibleName().isEmpty());
    splash.show_splash();
    EXPECT_EQ(splash.accessibleName(), QStringLiteral("Tallaroo is starting"));
    EXPECT_EQ(splash.accessibleDescription(),
              QStringLiteral("Kestrand Software's, Tallaroo, Version 2.0, Kestrand Software"));

    // Device pixels per designed pixel.
    const double f = scale_of(&splash) * splash.devicePixelRatioF();
    const QImage face = splash.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(face.size(), splash.size() * splash.devicePixelRatioF());
    // The picture covers the window device pixel for device pixel, unstretched.
    EXPECT_EQ(splash_picture_for(&splash).size(), face.size());
    // The picture alone, drawn over the window as the splash draws it.
    QImage picture(face.size(), QImage::Format_RGB32);
    picture.setDevicePixelRatio(splash.devicePixelRatioF());
    {
        QPainter p(&picture);
        p.drawPixmap(QRect(QPoint(), splash.size()), splash_picture_for(&splash));
    }
    struct Band {
        int top;
        int height;
        int text_width; // at the designed size, in the interface fonts
    };
    const std::array<Band, 4> bands{{{48, 30, 179}, {82, 80, 213}, {178, 24, 82}, {206, 24, 127}}};
    auto white_over_picture = [&](int x, int y) {
        const QRgb drawn = face.pixel(x, y);
        return qRed(drawn) > 240 && qGreen(drawn) > 240 && qBlue(drawn) > 240 &&
               brightest(picture.pixel(x, y)) < 200;
    };
    // Each caption's band: white text the picture does not have, and shadow darker than it.
    for (const Band band : bands) {
        const QRect rows = scaled(QRect(0, band.top, splash_size.width(), band.height), f);
        int white = 0;
        int shadowed = 0;
        int left = face.width();
        int right = -1;
        for (int y = rows.top(); y <= rows.bottom(); ++y) {
            for (int x = 0; x < face.width(); ++x) {
                if (white_over_picture(x, y)) {
                    ++white;
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
                if (brightest(face.pixel(x, y)) + 25 < brightest(picture.pixel(x, y))) {
                    ++shadowed;
                }
            }
        }
        EXPECT_GT(white, 60 * f * f) << "caption at " << band.top;
        // Centred, and as wide as the caption is at the designed size, times the factor.
        EXPECT_NEAR(left + right, face.width(), 4 * f) << "caption at " << band.top;
        EXPECT_NEAR(right - left, band.text_width * f, 0.08 * band.text_width * f)
            << "caption at " << band.top;
        EXPECT_GT(shadowed, 60 * f * f) << "caption at " << band.top;
    }
    // No text outside the bands: the captions keep their places and sizes.
    int white_outside = 0;
    for (int y = 0; y < face.height(); ++y) {
        const bool in_a_band = std::any_of(bands.begin(), bands.end(), [&](const Band& band) {
            return y >= scaled(band.top, f) && y < scaled(band.top + band.height, f);
        });
        for (int x = 0; x < face.width() && !in_a_band; ++x) {
            white_outside += white_over_picture(x, y) ? 1 : 0;
        }
    }
    EXPECT_EQ(white_outside, 0);
    // Above the first caption and below the last, beyond the shadow's reach: the picture.
    int differing = 0;
    for (int y = 0; y < face.height(); ++y) {
        if (y > scaled(48 - 12, f) && y < scaled(230 + 12, f)) {
            continue;
        }
        for (int x = 0; x < face.width(); ++x) {
            const QRgb drawn = face.pixel(x, y);
            const QRgb beneath = picture.pixel(x, y);
            if (std::abs(qRed(drawn) - qRed(beneath)) > 2 ||
                std::abs(qGreen(drawn) - qGreen(beneath)) > 2 ||
                std::abs(qBlue(drawn) - qBlue(beneath)) > 2) {
                ++differing;
            }
        }
    }
    EXPECT_EQ(differing, 0);
}

TEST_F(StartupFixture, TheFontCheckMeasuresItsCaptionInTheInterfaceFontOfTheSplash) {
    const QFont before = QApplication::font();
    QApplication::setFont(make_font(QStringLiteral("Arial"), 20));
    StartupScreen built_wide(context);
    QApplication::setFont(before);
    StartupScreen built_standard(context);
    EXPECT_EQ(
        built_standard.font_test_width(),
        text_width_device_pixels(before, QStringLiteral("test font length"), &built_standard));
    EXPECT_LE(built_standard.font_test_width(), 70);
    EXPECT_GT(built_wide.font_test_width(), 70);
}

TEST_F(StartupFixture, AnsweringNoEndsBeforeAnythingIsRead) {
    // The offscreen display is 800 x 600 at 96 dpi, so force the font message by a wide
    // interface font and answer No.
    folder.copy_fixture("catalogue_minimal.txt", "statesclu_numb.txt");
    const QFont before = QApplication::font();
    // The wide font only has to be in force while the splash is constructed. It is put back at
    // once because the application font is shared by the tests of this process.
    QApplication::setFont(make_font(QStringLiteral("Arial"), 20));
    StartupScreen splash(context);
    QApplication::setFont(before);
    fake.messages.answers.push_back(MessageAnswer::No);
    EXPECT_FALSE(splash.run_opening_steps());
    // Just one message: the display check passes at 12000 twips, so the font message comes first
    // and its No ends the steps.
    ASSERT_EQ(fake.messages.shown.size(), 1u);
    EXPECT_EQ(fake.messages.shown[0].title, "Please Change Screen Resolution");
    EXPECT_EQ(fake.messages.shown[0].text, font_message_text());
    EXPECT_EQ(fake.messages.shown[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(fake.messages.shown[0].default_button, MessageAnswer::Yes);
    EXPECT_EQ(fake.messages.shown[0].icon, MessageIcon::Warning);
    // Loading would have created this file, as the catalogue is in place; its absence shows that
    // No stopped the steps before the load.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "tallaroo.txt"));
}

TEST(StartupChecks, PutAwayMessagesAreRememberedPerMessageAndDisplay) {
    EXPECT_EQ(put_away_key(StartupMessage::Display, 1920, 1080, 96),
              "startup/display_message_put_away/1920x1080@96");
    EXPECT_EQ(put_away_key(StartupMessage::Font, 1920, 1080, 120),
              "startup/font_message_put_away/1920x1080@120");
    EXPECT_NE(put_away_key(StartupMessage::Font, 1920, 1080, 96),
              put_away_key(StartupMessage::Font, 1920, 1080, 120));
    EXPECT_NE(put_away_key(StartupMessage::Font, 1920, 1080, 96),
              put_away_key(StartupMessage::Font, 1280, 1024, 96));
}

// The offscreen display is 800 pixels wide at 96 dpi, so a wide interface font stands in for a
// display that asks.
struct PutAwayFixture : StartupFixture {
    void SetUp() override {
        folder.copy_fixture("catalogue_minimal.txt", "statesclu_numb.txt");
        before = QApplication::font();
        QApplication::setFont(make_font(QStringLiteral("Arial"), 20));
    }
    void TearDown() override { QApplication::setFont(before); }
    bool start() {
        StartupScreen splash(context);
        return splash.run_opening_steps();
    }
    QFont before;
};

TEST_F(PutAwayFixture, DoNotShowThisAgainWithYesPutsTheMessageAwayOnThisDisplay) {
    fake.messages.put_away_ticks = {true};
    ASSERT_TRUE(start());
    ASSERT_EQ(fake.messages.shown.size(), 1u);
    EXPECT_EQ(fake.messages.shown_with_put_away, 1);
    // The message itself is as it always was.
    EXPECT_EQ(fake.messages.shown[0].text, font_message_text());
    EXPECT_EQ(fake.messages.shown[0].title, "Please Change Screen Resolution");
    EXPECT_EQ(fake.messages.shown[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(fake.messages.shown[0].default_button, MessageAnswer::Yes);
    EXPECT_EQ(fake.messages.shown[0].icon, MessageIcon::Warning);
    const QSize display = QGuiApplication::primaryScreen()->size();
    EXPECT_EQ(fake.settings.value(
                  put_away_key(StartupMessage::Font, display.width(), display.height(), 96)),
              "yes");

    // The next start on the same display goes on without asking.
    ASSERT_TRUE(start());
    EXPECT_EQ(fake.messages.shown.size(), 1u);
}

TEST_F(PutAwayFixture, WithoutTheTickOrWithNoTheMessageComesBack) {
    fake.messages.put_away_ticks = {false};
    ASSERT_TRUE(start());
    fake.messages.put_away_ticks = {true};
    fake.messages.answers = {MessageAnswer::No};
    EXPECT_FALSE(start());
    EXPECT_TRUE(fake.settings.values.empty());
    ASSERT_TRUE(start());
    EXPECT_EQ(fake.messages.shown.size(), 3u);
}

TEST_F(PutAwayFixture, AMessagePutAwayOnAnotherDisplayStillShows) {
    fake.settings.set_value(put_away_key(StartupMessage::Font, 1920, 1080, 96), "yes");
    fake.settings.set_value(put_away_key(StartupMessage::Display, 800, 600, 120), "yes");
    ASSERT_TRUE(start());
    EXPECT_EQ(fake.messages.shown.size(), 1u);
}

} // namespace
} // namespace tallaroo
