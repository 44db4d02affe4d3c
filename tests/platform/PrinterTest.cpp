#include "platform/QtServices.h"
#include "support/Fakes.h"
#include "support/TempFolder.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace tallaroo {
namespace {

TEST(QtPrinter, WritesOneJobToAPdf) {
    testing::TempFolder folder;
    QtPrinter printer(QStringLiteral("job.pdf"));
    std::string text;
    for (int i = 0; i < 200; ++i) {
        text += "Line " + std::to_string(i) + " of a long text\r\n";
    }
    ASSERT_TRUE(printer.print_job("ALASKA", text));
    EXPECT_GT(QFileInfo(QStringLiteral("job.pdf")).size(), 1000);
}

TEST(PrintOrTell, TellsThePlayerWhenPrintingFails) {
    testing::FakeServices fake;
    fake.printer.fail = true;
    EXPECT_FALSE(print_or_tell(fake.printer, fake.messages, "Title", "Text"));
    ASSERT_EQ(fake.messages.shown.size(), 1u);
    EXPECT_EQ(fake.messages.shown[0].icon, MessageIcon::Warning);
    EXPECT_NE(fake.messages.shown[0].text.find("could not print"), std::string::npos);

    fake.printer.fail = false;
    EXPECT_TRUE(print_or_tell(fake.printer, fake.messages, "Title", "Text"));
    EXPECT_EQ(fake.messages.shown.size(), 1u);
    ASSERT_EQ(fake.printer.jobs.size(), 1u);
    EXPECT_EQ(fake.printer.jobs[0].title, "Title");
}

} // namespace
} // namespace tallaroo
