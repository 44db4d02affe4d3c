/*
 * Drives a text box that shows an essay and bolds one sentence of it, checking offsets, scrolling,
 * wrapping and decoding. Most tests follow one path: paragraphs are joined into a view string, a
 * sentence is located in it, and the box is given the text, then the bold range, then the caret.
 * The order matters, because new text drops the bold and placing the caret is what scrolls the
 * bold sentence into view. Offsets passed to the box count bytes of the view string, whereas
 * document positions count a line end once.
 */
#include "ui/RichTextBox.h"

#include "content/EssayReader.h"
#include "support/TempFolder.h"
#include "ui/Widgets.h"

#include <QCoreApplication>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <fstream>
#include <gtest/gtest.h>
#include <set>

namespace tallaroo {
namespace {

const std::vector<std::string> paragraphs = {
    "The first paragraph opens the essay. It has two sentences.",
    "The second paragraph is here. It also has a second one.",
    "The third paragraph starts. Its middle sentence is the clue. And it ends."};

TEST(RichTextBox, OffsetsCountLineEndsAsTwoCharacters) {
    const std::string view = build_essay_view(paragraphs);
    const int p3 = locate_sentence(paragraphs, 3, 1).paragraph_offset;
    // Two CR LF pairs stand before paragraph 2 and four before paragraph 3.
    EXPECT_EQ(RichTextBox::view_offset_to_position(view, p3), p3 - 4);
    EXPECT_EQ(RichTextBox::view_offset_to_position(view, 0), 0);
    // An offset past the end is clamped to the document's last position. Three paragraphs have two
    // gaps of two line ends each, so the document is 4 shorter than the view.
    EXPECT_EQ(RichTextBox::view_offset_to_position(view, 100000),
              static_cast<int>(view.size()) - 4);
}

TEST(RichTextBox, BoldensTheClueSentenceOfALaterParagraph) {
    RichTextBox box;
    box.resize(300, 120);
    box.set_view_text(build_essay_view(paragraphs));
    const SentenceLocation where = locate_sentence(paragraphs, 3, 2);
    box.make_bold(where.start, where.length);
    // The located range takes in the space before the sentence, so the bold text starts with one.
    EXPECT_EQ(box.bold_text(), QString(" Its middle sentence is the clue."));
    box.place_caret(where.paragraph_offset + 1000);
    // The caret stops at the end of the text and is reported in view offsets, so the result is the
    // full view size with each line end counted as two.
    EXPECT_EQ(box.caret_offset_in_view(), static_cast<int>(box.view_text().size()));
    box.place_caret(where.paragraph_offset);
    EXPECT_EQ(box.caret_offset_in_view(), where.paragraph_offset);
}

TEST(RichTextBox, CaretPlacementKeepsTheBoldSentenceInView) {
    // A long essay in a small box: the caret a little way into paragraph 6 would leave its
    // last sentence below the visible lines.
    std::vector<std::string> long_essay;
    for (int p = 0; p < 8; ++p) {
        std::string paragraph;
        for (int s = 0; s < 6; ++s) {
            paragraph += (s ? " " : "") + std::string("Sentence number ") + std::to_string(s + 1) +
                         " of paragraph " + std::to_string(p + 1) + " is here.";
        }
        long_essay.push_back(paragraph);
    }
    // Each sentence has 41 characters and each paragraph 251. In the first case the caret, 100
    // characters in, lands in sentence 3 while the bold sentence 6 runs to the paragraph's end. In
    // the third, 1000 characters carry the caret several paragraphs beyond the bold sentence, so
    // the box must favour the sentence over the caret.
    const struct {
        int paragraph, sentence, caret_past_offset;
    } cases[] = {{6, 6, 100}, {6, 1, 100}, {2, 6, 1000}, {8, 3, 0}};
    for (const auto& c : cases) {
        RichTextBox box;
        box.resize(240, 90);
        box.show();
        box.set_view_text(build_essay_view(long_essay));
        const SentenceLocation where = locate_sentence(long_essay, c.paragraph, c.sentence);
        box.make_bold(where.start, where.length);
        box.place_caret(where.paragraph_offset + c.caret_past_offset);
        EXPECT_TRUE(box.bold_in_view()) << c.paragraph << "/" << c.sentence;
        // Scrolling for the bold sentence must not move the caret itself, so its offset is checked
        // as well.
        EXPECT_EQ(box.caret_offset_in_view(),
                  std::min<int>(where.paragraph_offset + c.caret_past_offset,
                                static_cast<int>(box.view_text().size())));
    }
}

// Builds 8 paragraphs of 6 sentences, each sentence unique by its two numbers, which is long
// enough to need scrolling at all heights tried below.
std::vector<std::string> numbered_essay() {
    std::vector<std::string> essay;
    for (int p = 0; p < 8; ++p) {
        std::string paragraph;
        for (int s = 0; s < 6; ++s) {
            paragraph += (s ? " " : "") + std::string("Sentence number ") + std::to_string(s + 1) +
                         " of paragraph " + std::to_string(p + 1) + " is here.";
        }
        essay.push_back(paragraph);
    }
    return essay;
}

// The tops of the box's text lines in document coordinates, found by walking the caret.
std::set<int> line_tops(const RichTextBox& box) {
    std::set<int> tops;
    const int value = box.verticalScrollBar()->value();
    // A separate cursor on the same document leaves the box's own caret and scroll position alone.
    QTextCursor probe(box.document());
    // The character count includes the final paragraph separator, so the last valid position is
    // one less than the count.
    for (int position = 0; position < box.document()->characterCount(); ++position) {
        probe.setPosition(position);
        // cursorRect is relative to the viewport, so the scroll value is added back. With the box
        // scrolled to 40, a line drawn at 10 has its top at 50. The set folds the many positions
        // on one line into a single entry.
        tops.insert(box.cursorRect(probe).top() + value);
    }
    return tops;
}

TEST(RichTextBox, ScrollsByWholeLinesAndStaysAtTheTopWhileTheBoldSentenceFits) {
    const auto essay = numbered_essay();
    // Steps of 3 pixels from 50 to 170 give 41 heights, so the viewport often ends partway through
    // a line, where scrolling by an arbitrary amount would cut the top line.
    for (int height = 50; height <= 170; height += 3) {
        for (const auto& [paragraph, sentence] :
             {std::pair{1, 1}, {1, 2}, {1, 3}, {1, 6}, {3, 2}, {6, 6}, {8, 4}}) {
            RichTextBox box;
            box.resize(260, height);
            box.show();
            box.set_view_text(build_essay_view(essay));
            const SentenceLocation where = locate_sentence(essay, paragraph, sentence);
            box.make_bold(where.start, where.length);
            // Where the sentence's end lies with the box at its top.
            QTextCursor end(box.document());
            end.setPosition(
                RichTextBox::view_offset_to_position(box.view_text(), where.start + where.length));
            // Measured before the caret is placed. Adding the scroll value makes the result
            // independent of where the box stands at this moment.
            const int bottom_at_top =
                box.cursorRect(end).bottom() + box.verticalScrollBar()->value();
            box.place_caret(where.paragraph_offset);
            const int value = box.verticalScrollBar()->value();
            const std::string at = std::to_string(height) + " px, sentence " +
                                   std::to_string(paragraph) + "/" + std::to_string(sentence);
            // bottom() is the last pixel row inside the rectangle, so in a viewport 100 high a
            // sentence ending at row 99 still fits. Only paragraph 1 is held to this, since for
            // later paragraphs the caret itself starts further down.
            if (paragraph == 1 && bottom_at_top < box.viewport()->height()) {
                EXPECT_EQ(value, 0) << at;
            }
            // Zero is left out because a document margin can put the first line's top below 0, and
            // the unscrolled box would then match no line top.
            if (value != 0) {
                // The top line is whole: the box is scrolled to the top of one of its lines.
                const std::set<int> tops = line_tops(box);
                EXPECT_TRUE(tops.count(value) == 1) << at << ", scrolled to " << value;
            }
            // A bold sentence can wrap over several lines, so a viewport of three lines or fewer
            // is not required to show it whole.
            if (box.viewport()->height() > 3 * box.fontMetrics().lineSpacing()) {
                EXPECT_TRUE(box.bold_in_view()) << at;
            }
        }
    }
}

TEST(RichTextBox, RightMarginIsCountedFromTheBoxsRightEdgeScrollBarIncluded) {
    // One-letter words in a small font wrap within a few pixels of the limit, so text that
    // wraps a scroll bar's width short shows.
    std::string text;
    for (int i = 0; i < 900; ++i) {
        text += "a ";
    }
    for (const int margin : {20, 30, 60}) {
        RichTextBox box;
        box.resize(300, 120);
        box.setFont(make_font(QStringLiteral("Arial"), 7.5));
        box.set_right_margin(margin);
        box.show();
        box.set_view_text(text);
        // Without a visible scroll bar the test could not tell a margin measured from the box's
        // edge from one measured from the viewport's.
        ASSERT_TRUE(box.verticalScrollBar()->isVisible());
        // For the 300 pixel box and a margin of 20, text may reach x = 280.
        const int limit = box.width() - margin;
        int widest = 0;
        QTextCursor probe(box.document());
        for (int position = 0; position < box.document()->characterCount() - 1; ++position) {
            // The caret after a character marks that character's right edge. The loop stops one
            // short so that position + 1 remains valid.
            probe.setPosition(position + 1);
            // The caret's x is relative to the viewport, so it is mapped to the box, where the
            // limit is measured.
            widest =
                std::max(widest, box.viewport()->mapTo(&box, box.cursorRect(probe).topLeft()).x());
        }
        EXPECT_LE(widest, limit) << "margin " << margin;
        // The lower bound catches text that wraps too early: the widest line must come within the
        // width of "a a" of the limit.
        EXPECT_GE(widest, limit - box.fontMetrics().horizontalAdvance(QStringLiteral("a a")))
            << "margin " << margin;
    }
}

TEST(RichTextBox, BoxFilledWhileHiddenShowsTheBoldSentenceWhenShown) {
    // An essay of long paragraphs in a box like the IQ test's, filled and shown before its
    // window is, with the caret 1000 past the clue's paragraph.
    std::ifstream in(testing::fixture_path("ui_essay_long_paragraphs.txt"), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto paragraphs = split_paragraphs(text);
    QWidget window;
    window.resize(680, 456);
    // The window is the parent and deletes the box.
    auto* box = new RichTextBox(&window);
    box->setGeometry(20, 72, 640, 236);
    box->setFont(make_font(QStringLiteral("Arial"), 10));
    box->set_right_margin(30);
    box->hide();
    box->set_view_text(build_essay_view(paragraphs));
    const SentenceLocation where = locate_sentence(paragraphs, 2, 1);
    box->make_bold(where.start, where.length);
    box->place_caret(where.paragraph_offset + 1000);
    // Shown while its window is still hidden: the box sees its real size only with the window.
    box->show();
    window.show();
    // Lets queued layout and resize events run, so the check sees the box at its final size.
    QCoreApplication::processEvents();
    EXPECT_TRUE(box->bold_in_view());
}

TEST(RichTextBox, NewTextClearsTheBold) {
    RichTextBox box;
    box.set_view_text(build_essay_view(paragraphs));
    box.make_bold(0, 10);
    // The same text is set again, which shows that the bold is dropped even when nothing in the
    // text changed.
    box.set_view_text(build_essay_view(paragraphs));
    EXPECT_TRUE(box.bold_text().isEmpty());
    // A range of length zero bolds nothing.
    box.make_bold(5, 0);
    EXPECT_TRUE(box.bold_text().isEmpty());
}

TEST(RichTextBox, ShowsCp1252Text) {
    RichTextBox box;
    // In CP1252 the bytes 0x93 and 0x94 are curly quotes, while Latin-1 has control characters
    // there, so this tells the two decodings apart. Each CR LF pair also becomes a single line
    // feed in the plain text.
    box.set_view_text("Caf\xe9 \x93quoted\x94\r\n\r\nNext");
    EXPECT_EQ(box.toPlainText(),
              QString::fromUtf8("Caf\xc3\xa9 \xe2\x80\x9cquoted\xe2\x80\x9d\n\nNext"));
}

} // namespace
} // namespace tallaroo
