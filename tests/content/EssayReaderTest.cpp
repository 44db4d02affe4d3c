/*
 * Checks the path an essay takes from its file to the study page: the text is read by state
 * number, cut into paragraphs, the paragraphs into sentences, and the paragraphs joined again into
 * one view in which a sentence is located by position. The steps depend on each other's exact
 * lengths, since a position in the view is right only if splitting keeps each character and
 * joining adds a fixed separator. Most tests are tables of cases whose failure message names the
 * row. Expected texts include odd results on purpose, such as joined words and lost characters:
 * they pin the present behaviour.
 */
#include "content/EssayReader.h"

#include "platform/FileText.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace tallaroo {
namespace {

using Strings = std::vector<std::string>;

TEST(EssayFiles, AreNamedByStateNumber) {
    EXPECT_EQ(essay_file_name(12), "states12.txt");
    EXPECT_EQ(large_picture_name(12), "12_lrd.bmp");
    EXPECT_EQ(small_picture_name(12), "12_srd.bmp");
    EXPECT_EQ(essay_file_name(7), "states7.txt");
}

// A panel left blank once said nothing of what was wrong.
TEST(EssayFiles, AnEssayThatCannotBeReadSaysWhyAndNamesItsFile) {
    // The reader is given a number and no path, so the test relies on the names resolving inside
    // this folder while it exists.
    testing::TempFolder folder;
    folder.write("states3.txt", "Some text\r\n");
    EXPECT_EQ(read_essay_text(3), "Some text\r\n");
    // A folder in its place, and a file past any essay's size (which once froze the study
    // page for seconds).
    std::filesystem::create_directory(folder.path() / "states4.txt");
    // One byte past the limit must be refused. The file of exactly the limit further down must be
    // read whole, so the two together fix the boundary.
    folder.write("states5.txt", std::string(essay_size_limit + 1, 'x'));
    folder.write("states7.txt", "");
    const struct {
        int state;
        const char* says;
    } cases[] = {
        {2, "This essay cannot be shown: the file states2.txt could not be read: it is missing."},
        {4, "This essay cannot be shown: the file states4.txt could not be read: it is a folder"},
        {5, "This essay cannot be shown: the file states5.txt could not be read: it is far "
            "larger"},
        {7, "This essay cannot be shown: the file states7.txt is empty."},
    };
    for (const auto& c : cases) {
        const std::string text = read_essay_text(c.state);
        // A search from the end limited to position 0 can only match at the start, so this is a
        // prefix test. The messages for the folder and the oversized file may go on after the
        // words given here.
        EXPECT_EQ(text.rfind(c.says, 0), 0u) << text;
        // The message takes the place of the essay text, so it must pass through the splitter as
        // one paragraph.
        EXPECT_EQ(split_paragraphs(text).size(), 1u) << text;
    }
    folder.write("states6.txt", std::string(essay_size_limit, 'x'));
    EXPECT_EQ(read_essay_text(6).size(), essay_size_limit);
}

// Lines end with CR LF here, and one paragraph may span several of them. The result is never an
// empty list: even an empty file gives one empty paragraph.
TEST(SplitParagraphs, CutsAtEmptyLines) {
    const struct {
        const char* what;
        std::string text;
        Strings paragraphs;
    } cases[] = {
        {"two paragraphs",
         "First paragraph is long.\r\n\r\nSecond paragraph is long.\r\n",
         {"First paragraph is long.", "Second paragraph is long."}},
        {"three empty lines count as one",
         "First paragraph is long.\r\n\r\n\r\n\r\nSecond paragraph is long.\r\n",
         {"First paragraph is long.", "Second paragraph is long."}},
        {"a short heading joins the next paragraph",
         "Heading\r\n\r\nThe paragraph itself.\r\n",
         {"HeadingThe paragraph itself."}},
        {"lines of one paragraph join without a space",
         "A paragraph written\r\non two lines here.\r\n",
         {"A paragraph writtenon two lines here."}},
        {"without a final line end the last two characters are lost",
         "A paragraph without end.",
         {"A paragraph without en"}},
        {"a trailing empty line leaves an empty last paragraph",
         "First paragraph is long.\r\n\r\n\r\n",
         {"First paragraph is long.", ""}},
        {"empty file", "", {""}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(split_paragraphs(c.text), c.paragraphs) << c.what;
    }
}

// The closing mark stays with its sentence, and the blank or quote after it opens the next one.
// The pieces of each row therefore join back to the paragraph exactly, which the counting of
// positions in the view needs. In "Mt. Hood rises." the two full stops are characters 3 and 15,
// both too early to close.
TEST(SplitSentences, ClosesAtFullStopOrQuestionMarkBeforeABlankOrQuote) {
    const struct {
        const char* what;
        const char* paragraph;
        Strings sentences;
    } cases[] = {
        {"two sentences",
         "The first sentence is here. The second one follows.",
         {"The first sentence is here.", " The second one follows."}},
        {"a full stop among the first 15 characters does not close",
         "Mt. Hood rises. It is snowy there.",
         {"Mt. Hood rises. It is snowy there."}},
        {"an exclamation mark never closes",
         "What a sight this is! And then it ends.",
         {"What a sight this is! And then it ends."}},
        {"a question mark closes",
         "Did you know this fact? Now you do know it.",
         {"Did you know this fact?", " Now you do know it."}},
        {"a quote after the full stop closes",
         "They called it the best.\" Then more came.",
         {"They called it the best.", "\" Then more came."}},
        {"a decimal point does not close",
         "It measures 3.5 miles long. Then more text.",
         {"It measures 3.5 miles long.", " Then more text."}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(split_sentences(c.paragraph), c.sentences) << c.what;
    }
}

TEST(BuildEssayView, JoinsParagraphsWithAnEmptyLine) {
    const Strings paragraphs = {"One paragraph.", "Two paragraph."};
    // The separator is four characters, CR LF twice. "One paragraph." has 14, so the second
    // paragraph starts at 18, or at 22 when the flag puts an empty line in front.
    EXPECT_EQ(build_essay_view(paragraphs), "One paragraph.\r\n\r\nTwo paragraph.");
    EXPECT_EQ(build_essay_view(paragraphs, true), "\r\n\r\nOne paragraph.\r\n\r\nTwo paragraph.");
}

TEST(LocateSentence, FindsTheBoldRangeInTheView) {
    const Strings paragraphs = {"First paragraph sentence one. First paragraph sentence two.",
                                "Second paragraph opens here. Its second sentence is this.",
                                "Third paragraph, one sentence only."};
    const std::string view = build_essay_view(paragraphs);
    // The 4 is the length of the separator. The first paragraph has 29 + 30 = 59 characters, so p2
    // is 63; the second has 28 + 29 = 57, so p3 is 63 + 57 + 4 = 124.
    const int p2 = static_cast<int>(paragraphs[0].size()) + 4;
    const int p3 = p2 + static_cast<int>(paragraphs[1].size()) + 4;
    const struct {
        int paragraph, sentence;
        int start, length, offset;
        const char* bold;
    } cases[] = {
        {1, 1, 0, 29, 0, "First paragraph sentence one."},
        {1, 2, 29, 30, 0, " First paragraph sentence two."},
        {2, 2, p2 + 28, 29, p2, " Its second sentence is this."},
        {3, 1, p3, 35, p3, "Third paragraph, one sentence only."},
        // A sentence beyond the paragraph: nothing bold, start after its last sentence.
        {2, 5, p2 + static_cast<int>(paragraphs[1].size()), 0, p2, ""},
        // A paragraph beyond the essay: offset 0, nothing bold.
        {9, 1, 0, 0, 0, ""},
    };
    // Paragraphs and sentences count from 1, and the start counts from the beginning of the view,
    // not of the paragraph. Sentence 5 of paragraph 2 does not exist, so its start is 63 + 57 =
    // 120 with length 0.
    for (const auto& c : cases) {
        const SentenceLocation where = locate_sentence(paragraphs, c.paragraph, c.sentence);
        EXPECT_EQ(where.paragraph_offset, c.offset) << c.paragraph << "/" << c.sentence;
        EXPECT_EQ(where.start, c.start) << c.paragraph << "/" << c.sentence;
        EXPECT_EQ(where.length, c.length) << c.paragraph << "/" << c.sentence;
        // Cutting the range out of the real view catches a separator changed in the joining but
        // not in the locating.
        EXPECT_EQ(view.substr(where.start, where.length), c.bold);
    }
}

TEST(EssayReader, LongEssaysWithManyParagraphsJustWork) {
    std::string text;
    for (int p = 0; p < 40; ++p) {
        for (int s = 0; s < 30; ++s) {
            text += "This is a sentence of some length. ";
        }
        text += "\r\n\r\n";
    }
    // Each paragraph has 30 x 35 characters and a 4 character separator, so the text is 40 x 1054
    // = 42160 long, past the largest signed 16-bit number.
    ASSERT_GT(text.size(), 32767u);
    const Strings paragraphs = split_paragraphs(text);
    // The text ends with an empty line, which leaves an empty paragraph after the forty.
    EXPECT_EQ(paragraphs.size(), 41u);
    // The 34 paragraphs before this one already put its start past 32767. The sentence has 34
    // characters and the blank before it, hence 35.
    const SentenceLocation where = locate_sentence(paragraphs, 35, 25);
    EXPECT_EQ(where.length, 35);
    EXPECT_EQ(build_essay_view(paragraphs).substr(where.start, where.length),
              " This is a sentence of some length.");
}

} // namespace
} // namespace tallaroo
