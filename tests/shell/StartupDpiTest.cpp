#include "shell/Startup.h"
#include "shell/StartupScreen.h"
#include "support/Fakes.h"
#include "support/RecordingNavigator.h"
#include "support/TempFolder.h"
#include "ui/ScreenContext.h"

#include <gtest/gtest.h>

namespace tallaroo {
namespace {

using namespace tallaroo::testing;

// Run with QT_FONT_DPI=120 and scaling off: an 800-pixel display then measures 9600 twips and
// the interface font grows, so both messages show, the display message first; Yes goes on.
TEST(StartupAt120Dpi, ShowsBothMessages) {
    TempFolder folder;
    folder.copy_fixture("catalogue_minimal.txt", "statesclu_numb.txt");
    FakeServices fake;
    RecordingNavigator navigator;
    ScreenContext context(fake.services(), navigator);
    StartupScreen splash(context);
    EXPECT_GT(splash.font_test_width(), 70);
    EXPECT_TRUE(splash.run_opening_steps());
    ASSERT_EQ(fake.messages.shown.size(), 2u);
    EXPECT_EQ(fake.messages.shown[0].text, display_message_text());
    EXPECT_EQ(fake.messages.shown[1].text, font_message_text());
}

} // namespace
} // namespace tallaroo
