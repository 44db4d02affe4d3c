/*
 * Prints through QtPrinter into real PDF files and judges the result from outside, with the
 * poppler command-line tools. One helper runs a tool and returns its text, another turns such text
 * into words with their boxes, and the tests compare those with the page layout in points. The
 * file names are relative, so printing and reading back must share one working directory. The last
 * test needs no PDF: it drives print_or_tell with fakes.
 */
#include "platform/QtServices.h"
#include "support/Fakes.h"
#include "support/TempFolder.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPrinter>
#include <cstdio>
#include <gtest/gtest.h>
#include <regex>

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

// Runs a poppler tool on the PDF and gives what it printed.
std::string poppler(const std::string& tool, const std::string& arguments) {
    // Error output is merged in, so a complaint from the tool lands in the returned text and in
    // the failure messages that quote it.
    const std::string command = tool + " " + arguments + " 2>&1";
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        // The count ends the loop at zero and bounds the append, because the buffer has no
        // terminating null.
        while (const size_t n = fread(buffer, 1, sizeof buffer, pipe)) {
            output.append(buffer, n);
        }
        pclose(pipe);
    }
    return output;
}

struct Word {
    double x_min, y_min, x_max, y_max;
    std::string text;
};

// The words of page 1 with their boxes, in points from the page's top left corner.
std::vector<Word> words_of_first_page(const std::string& pdf) {
    const std::string html = poppler("pdftotext", "-bbox -f 1 -l 1 " + pdf + " -");
    std::vector<Word> words;
    const std::regex word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), word);
         it != std::sregex_iterator(); ++it) {
        // Groups 1 to 4 are the box in the order of Word's fields, group 5 the text as the markup
        // spells it.
        words.push_back({std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]),
                         std::stod((*it)[4]), (*it)[5]});
    }
    return words;
}

TEST(QtPrinter, PrintsTitleEmptyLineAndTextInAReadableSerifInsideTwentyMillimetreMargins) {
    testing::TempFolder folder;
    QtPrinter printer(QStringLiteral("job.pdf"));
    std::string text;
    // 120 lines at about 13.8 pt need some 1650 pt, more than one page's height, which the page
    // count below relies on.
    for (int i = 0; i < 120; ++i) {
        text += "Line " + std::to_string(i) + " of the essay text\r\n";
    }
    ASSERT_TRUE(printer.print_job("ALASKA", text));

    // The text can be read back, in order: the title, an empty line, then the lines.
    const std::string plain = poppler("pdftotext", "-layout job.pdf -");
    // rfind from position 0 can match only at the very start, so this is a prefix test.
    ASSERT_EQ(plain.rfind("ALASKA\n\nLine 0 of the essay text\n", 0), 0u) << plain.substr(0, 200);
    EXPECT_LT(plain.find("Line 50 of"), plain.find("Line 119 of"));

    const std::string fonts = poppler("pdffonts", "job.pdf");
    EXPECT_NE(fonts.find("LiberationSerif"), std::string::npos) << fonts;

    // Page size from the printer; 20 mm (56.7 pt) margins; 12 pt type.
    const QPageLayout layout = QPrinter().pageLayout();
    // fullRect takes in the margins, so it is comparable with the page size that pdfinfo reports.
    const QSizeF page = layout.fullRect(QPageLayout::Point).size();
    const std::string info = poppler("pdfinfo", "job.pdf");
    std::smatch size;
    ASSERT_TRUE(
        std::regex_search(info, size, std::regex(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)")));
    EXPECT_NEAR(std::stod(size[1]), page.width(), 1.0);
    EXPECT_NEAR(std::stod(size[2]), page.height(), 1.0);
    std::smatch pages;
    ASSERT_TRUE(std::regex_search(info, pages, std::regex(R"(Pages:\s+(\d+))")));
    EXPECT_GE(std::stoi(pages[1]), 2);

    const std::vector<Word> words = words_of_first_page("job.pdf");
    ASSERT_FALSE(words.empty());
    const double margin = 20 / 25.4 * 72;
    // The extremes start out of reach, so the first word replaces them all.
    double left = 1e9, top = 1e9, bottom = 0;
    for (const Word& w : words) {
        left = std::min(left, w.x_min);
        top = std::min(top, w.y_min);
        bottom = std::max(bottom, w.y_max);
        EXPECT_LE(w.x_max, page.width() - margin + 0.5) << w.text;
    }
    EXPECT_NEAR(left, margin, 1.5);
    EXPECT_GE(top, margin - 0.5);
    EXPECT_LE(bottom, page.height() - margin + 0.5);
    // 12 pt type with 1.15 line spacing gives 13.8 pt, so heights from 11.3 to 16.3 pass.
    EXPECT_NEAR(words[0].y_max - words[0].y_min, 12 * 1.15, 2.5) << "the title's line height";
}

TEST(QtPrinter, ALineWiderThanThePageGoesOnBelowInsteadOfOffTheEdge) {
    testing::TempFolder folder;
    QtPrinter printer(QStringLiteral("wide.pdf"));
    std::string line;
    // The 40 words make 310 characters with no line end among them, far more than one line holds
    // at 12 pt.
    for (int i = 0; i < 40; ++i) {
        line += "wordy" + std::to_string(i) + " ";
    }
    ASSERT_TRUE(printer.print_job("TITLE", line + "\r\nlast"));
    const std::string plain = poppler("pdftotext", "wide.pdf -");
    EXPECT_NE(plain.find("wordy39"), std::string::npos) << plain;
    const double margin = 20 / 25.4 * 72;
    const double width = QPrinter().pageLayout().fullRect(QPageLayout::Point).width();
    for (const Word& w : words_of_first_page("wide.pdf")) {
        EXPECT_LE(w.x_max, width - margin + 0.5) << w.text;
    }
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
    // Still one: the success added no message to the earlier warning.
    EXPECT_EQ(fake.messages.shown.size(), 1u);
    ASSERT_EQ(fake.printer.jobs.size(), 1u);
    EXPECT_EQ(fake.printer.jobs[0].title, "Title");
}

} // namespace
} // namespace tallaroo
