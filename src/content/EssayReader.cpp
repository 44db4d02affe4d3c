/*
 * Names a state's essay and picture files, reads the essay, cuts it into paragraphs and sentences,
 * and finds where one sentence stands in the text shown. The paragraphs from split_paragraphs go
 * both to build_essay_view, which joins them, and to locate_sentence, which computes offsets
 * without seeing the joined text. Both therefore have to use the same four-character break between
 * paragraphs. The offsets also rely on split_sentences keeping each character of the paragraph.
 */
#include "EssayReader.h"

#include "platform/ContentFiles.h"
#include "state/GameState.h"

namespace tallaroo {

std::string essay_file_name(int state_number) {
    return "states" + std::to_string(state_number) + ".txt";
}

std::string large_picture_name(int state_number) {
    return std::to_string(state_number) + "_lrd.bmp";
}

std::string small_picture_name(int state_number) {
    return std::to_string(state_number) + "_srd.bmp";
}

// Builds both names for each state and compares them exactly, so "07_lrd.bmp" gives 0.
int picture_state_number(std::string_view file_name) {
    for (int n = 1; n <= max_states; ++n) {
        if (file_name == large_picture_name(n) || file_name == small_picture_name(n)) {
            return n;
        }
    }
    return 0;
}

// The replacement text ends in CR LF because split_paragraphs ignores the last two characters;
// without it the message would lose its own ending.
std::string read_essay_text(int state_number) {
    const std::string name = essay_file_name(state_number);
    const FileBytes file = read_content_file(name, essay_size_limit);
    if (file.ok() && !file.bytes().empty()) {
        return file.text();
    }
    // A blank panel would look like a fault of the screen: say what is wrong, and name the
    // file for whoever looks after the content.
    return "This essay cannot be shown: the file " + name +
           (file.ok() ? std::string(" is empty")
                      : " could not be read: " + describe(file.status())) +
           ".\r\n";
}

std::vector<std::string> split_paragraphs(std::string_view text) {
    // Starts with one empty paragraph, so even an empty text gives a list of one.
    std::vector<std::string> paragraphs(1);
    // The last two characters (normally the final CR LF) are never looked at.
    const std::size_t limit = text.size() >= 2 ? text.size() - 2 : 0;
    std::size_t run = 0; // start of the characters not yet appended
    // Stopping two short of the end keeps the look ahead at text[p + 2] inside the text.
    for (std::size_t p = 0; p < limit; ++p) {
        const char c = text[p];
        if (c != '\r' && c != '\n') {
            continue;
        }
        // Nothing replaces the line end: "ab\r\ncd" becomes "abcd", so a blank between words has
        // to be in the file.
        paragraphs.back().append(text.substr(run, p - run));
        run = p + 1;
        // An empty line closes the paragraph, unless it is still a short heading line,
        // which is then joined to what follows.
        if (c == '\r' && text[p + 2] == '\r' && paragraphs.back().size() > 15) {
            // The new paragraph has length 0, so further empty lines directly after it fail the
            // length test and open no more.
            paragraphs.emplace_back();
        }
    }
    if (run < limit) {
        paragraphs.back().append(text.substr(run, limit - run));
    }
    return paragraphs;
}

std::vector<std::string> split_sentences(std::string_view paragraph) {
    std::vector<std::string> sentences(1);
    const std::size_t length = paragraph.size();
    std::size_t start = 0;
    for (std::size_t q = 0; q < length; ++q) {
        const char c = paragraph[q];
        const std::size_t held = q + 1 - start;
        // A mark within the first 15 characters does not cut, so "Mt. Hood" stays whole at the
        // start of a sentence. The blank or quote after the mark opens the next sentence, and a
        // mark at the very end cuts nothing, which avoids an empty last sentence.
        if (held > 15 && (c == '.' || c == '?') && q + 1 < length &&
            (paragraph[q + 1] == ' ' || paragraph[q + 1] == '"')) {
            sentences.back().assign(paragraph.substr(start, held));
            sentences.emplace_back();
            start = q + 1;
        }
    }
    sentences.back().assign(paragraph.substr(start));
    return sentences;
}

std::string build_essay_view(const std::vector<std::string>& paragraphs, bool leading_empty_lines) {
    std::size_t size = leading_empty_lines ? 4 : 0;
    for (const auto& p : paragraphs) {
        size += p.size() + 4;
    }
    std::string view;
    view.reserve(size);
    if (leading_empty_lines) {
        view += "\r\n\r\n";
    }
    for (std::size_t k = 0; k < paragraphs.size(); ++k) {
        if (k > 0) {
            view += "\r\n\r\n";
        }
        view += paragraphs[k];
    }
    return view;
}

SentenceLocation locate_sentence(const std::vector<std::string>& paragraphs, int paragraph,
                                 int sentence) {
    const int n = static_cast<int>(paragraphs.size());
    SentenceLocation where;
    if (paragraph >= 2 && paragraph <= n) {
        // For paragraph 3 after lengths 20 and 30, the loop gives 20 + 30 + 4 = 54, and the break
        // before paragraph 3 makes it 58.
        int offset = 0;
        for (int k = 1; k < paragraph; ++k) {
            offset += static_cast<int>(paragraphs[k - 1].size()) + (k > 1 ? 4 : 0);
        }
        where.paragraph_offset = offset + 4;
    }
    std::vector<std::string> sentences;
    if (paragraph >= 1 && paragraph <= n) {
        sentences = split_sentences(paragraphs[paragraph - 1]);
    }
    const int m = static_cast<int>(sentences.size());
    // A paragraph beyond the essay has no sentences at all.
    const bool empty_paragraph = paragraph < 1 || paragraph > n;
    int start = where.paragraph_offset;
    // A sentence number past the last puts the start at the paragraph's end, and one below 1 puts
    // it at the paragraph's beginning; the length is 0 in both cases.
    const int before = sentence > m || empty_paragraph ? m : std::max(0, sentence - 1);
    for (int k = 0; k < before && !empty_paragraph; ++k) {
        start += static_cast<int>(sentences[k].size());
    }
    where.start = start;
    where.length = (!empty_paragraph && sentence >= 1 && sentence <= m)
                       ? static_cast<int>(sentences[sentence - 1].size())
                       : 0;
    return where;
}

} // namespace tallaroo
