#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tallaroo {

std::string essay_file_name(int state_number);    // "states7.txt"
std::string large_picture_name(int state_number); // "7_lrd.bmp"
std::string small_picture_name(int state_number); // "7_srd.bmp"
// The state a picture name of the two above shows; 0 for any other name.
int picture_state_number(std::string_view file_name);
inline constexpr const char* sign_in_background_name = "capital4.bmp";

// The whole essay file of a state. When it is missing, empty, unreadable, not a file, or
// larger than essay_size_limit, a one-paragraph text that says so and names the file.
std::string read_essay_text(int state_number);

// Paragraph texts 1..n (element 0 is paragraph 1), without CR or LF.
std::vector<std::string> split_paragraphs(std::string_view essay_text);

// Sentence texts 1..m of one paragraph; together they are the whole paragraph.
std::vector<std::string> split_sentences(std::string_view paragraph);

// The text a rich-text box shows: paragraphs joined by CR LF CR LF, optionally preceded by
// two empty lines.
std::string build_essay_view(const std::vector<std::string>& paragraphs,
                             bool leading_empty_lines = false);

struct SentenceLocation {
    int start = 0;            // zero-based offset of the bold range in the view
    int length = 0;           // 0: nothing is bold
    int paragraph_offset = 0; // offset of paragraph P in the view
};

// Where sentence S of paragraph P stands in the view built without leading empty lines.
// Offsets count the CR LF of a line end as two characters.
SentenceLocation locate_sentence(const std::vector<std::string>& paragraphs, int paragraph,
                                 int sentence);

} // namespace tallaroo
