/*
 * Fills the catalogue tables of the game state from the bytes of the clue catalogue and gathers
 * the limits it finds broken as readable problems. The bytes are cut into items: one ending in '$'
 * opens the next state, and the other non-empty ones are clue lines of the state opened last. Once
 * reading ends, the last four lines of a state are split off as its two zany pairs, and then the
 * checks run. The tables are written while reading, so they may be partly filled when problems are
 * reported; usable() has to be asked before relying on them.
 */
#include "ClueCatalogue.h"

#include "platform/ContentFiles.h"
#include "state/GameState.h"

#include <algorithm>
#include <cctype>

namespace tallaroo {

// The position of the digit counts: " 7" and "07" both give 7, while "7 " gives 70.
int two_digit_number(char tens, char units) {
    auto digit = [](char c) { return c >= '0' && c <= '9' ? c - '0' : 0; };
    return digit(tens) * 10 + digit(units);
}

namespace {

// Reads the catalogue item by item: an item ends at a comma or at its line end, blanks in
// front are skipped, and an item that starts with a double quote runs to the next quote.
class ItemReader {
public:
    explicit ItemReader(std::string_view bytes) : bytes_(bytes) {}

    bool at_end() const { return pos_ >= bytes_.size(); }

    // The next item, pointing into the file's bytes.
    std::string_view next() {
        while (pos_ < bytes_.size() && bytes_[pos_] == ' ') {
            ++pos_;
        }
        std::string_view item;
        if (pos_ < bytes_.size() && bytes_[pos_] == '"') {
            // Commas and line ends inside quotes belong to the item. Without a closing quote the
            // item swallows the rest of the bytes, which leaves the reader at its end, so the
            // parser drops that item.
            const auto close = bytes_.find('"', pos_ + 1);
            const auto end = close == std::string_view::npos ? bytes_.size() : close;
            item = bytes_.substr(pos_ + 1, end - pos_ - 1);
            pos_ = close == std::string_view::npos ? bytes_.size() : close + 1;
            // Whatever follows the closing quote up to the separator is not part of the item.
            while (pos_ < bytes_.size() && !is_separator(bytes_[pos_])) {
                ++pos_;
            }
        } else {
            // Blanks at the end of an unquoted item are kept, so a state line with a blank after
            // its '$' is taken for a clue line.
            const auto start = pos_;
            while (pos_ < bytes_.size() && !is_separator(bytes_[pos_])) {
                ++pos_;
            }
            item = bytes_.substr(start, pos_ - start);
        }
        // Takes one separator only, so an empty line or two commas in a row come out as an empty
        // item, which the parser passes over.
        skip_separator();
        return item;
    }

private:
    static bool is_separator(char c) { return c == ',' || c == '\r' || c == '\n'; }

    void skip_separator() {
        if (pos_ >= bytes_.size()) {
            return;
        }
        if (bytes_[pos_] == ',') {
            ++pos_;
        } else if (bytes_[pos_] == '\r') {
            // CR LF counts as a single separator; a lone CR or a lone LF ends an item too.
            ++pos_;
            if (pos_ < bytes_.size() && bytes_[pos_] == '\n') {
                ++pos_;
            }
        } else if (bytes_[pos_] == '\n') {
            ++pos_;
        }
    }

    // Items are views into these bytes, which must outlive them.
    std::string_view bytes_;
    std::size_t pos_ = 0;
};

std::string state_label(const GameState& state, int n) {
    return "state " + std::to_string(n) +
           (state.state_name[n].empty() ? std::string() : " (" + state.state_name[n] + ")");
}

} // namespace

CatalogueLoad parse_clue_catalogue(GameState& state, std::string_view bytes) {
    CatalogueLoad result;
    result.opened = true;
    result.file_status = FileStatus::Ok;

    ItemReader reader(bytes);
    // Number of the state being filled, 0 before the first state line. It keeps counting past
    // max_states so that the problem text can give the true number, and the table writes below are
    // guarded against that.
    int current = 0;
    int clue_lines_taken = 0;
    // Counts the clue lines beyond max_clues as well, unlike clue_count, so the checks can report
    // how many there really are.
    std::vector<int> lines_per_state(max_states + 2, 0);
    bool orphan_clues = false;
    bool short_line = false;
    int short_line_state = 0;
    bool last_line_lost = false;

    while (!reader.at_end() && clue_lines_taken < max_catalogue_clue_lines) {
        const std::string_view item = reader.next();
        // If the file ends in "last\r\n", reading that line already brings the reader to the end
        // and the line is lost. With one more CR LF, only an empty item is lost.
        if (reader.at_end()) {
            // The item that reaches the end of the file is never taken; when it is a line
            // of the file, the last state's zany pairs come out shifted.
            last_line_lost = !item.empty();
            break;
        }
        if (item.empty()) {
            continue;
        }
        if (item.back() == '$') {
            ++current;
            if (current <= max_states) {
                // The name is stored without its '$' and in capitals, because the check further
                // down compares it exactly.
                std::string name(item.substr(0, item.size() - 1));
                std::transform(name.begin(), name.end(), name.begin(),
                               [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
                state.state_name[current] = std::move(name);
                state.clue_count[current] = 0;
            }
            continue;
        }
        ++clue_lines_taken;
        if (current == 0) {
            orphan_clues = true;
            continue;
        }
        if (current > max_states) {
            continue;
        }
        const int n = ++lines_per_state[current];
        if (item.size() < 4 && !short_line) {
            short_line = true;
            short_line_state = current;
        }
        // Surplus lines are counted but not stored, which keeps the index n within max_clues.
        if (n > max_clues) {
            continue;
        }
        state.clue_count[current] = n;
        std::string& text = state.clue_text[current][n];
        // "0312Some text" gives paragraph 3, sentence 12 and the text "Some text". An unquoted
        // item cannot hold a comma, so a semicolon in the file stands for one.
        text.assign(item.size() > 4 ? item.substr(4) : std::string_view());
        std::replace(text.begin(), text.end(), ';', ',');
        state.clue_essay_paragraph[current][n] =
            item.size() >= 2 ? two_digit_number(item[0], item[1]) : 0;
        state.clue_essay_sentence[current][n] =
            item.size() >= 4 ? two_digit_number(item[2], item[3]) : 0;
    }
    result.states_read = current;

    for (int n = 1; n <= std::min(current, max_states); ++n) {
        const int c = state.clue_count[n];
        if (c >= 4) {
            state.zany_question[n][1] = state.clue_text[n][c - 3];
            state.zany_answer[n][1] = state.clue_text[n][c - 2];
            state.zany_question[n][2] = state.clue_text[n][c - 1];
            state.zany_answer[n][2] = state.clue_text[n][c];
        }
        state.clue_count[n] = std::max(0, c - 4);
    }

    auto& problems = result.problems;
    if (current != max_states) {
        problems.push_back("The catalogue lists " + std::to_string(current) +
                           " states; it must list exactly 50.");
    }
    if (last_line_lost) {
        problems.push_back(std::string("The last line of ") + catalogue_file_name +
                           " is not followed by an empty line, so it is not read and the zany "
                           "questions of " +
                           state_label(state, std::min(current, max_states)) +
                           " would be shifted. Add an empty line at the end of the file.");
    }
    if (orphan_clues) {
        problems.push_back("Clue lines stand before the first state line.");
    }
    if (short_line) {
        problems.push_back("In " + state_label(state, short_line_state) +
                           ", a clue line is shorter than 4 characters.");
    }
    const auto& expected = expected_state_names();
    // Only states that were read are checked, so a short catalogue does not add a problem for each
    // absent state.
    for (int n = 1; n <= std::min(current, max_states); ++n) {
        const int lines = lines_per_state[n];
        if (lines < 4 || lines > max_clues) {
            problems.push_back("In " + state_label(state, n) + ", there are " +
                               std::to_string(lines) +
                               " clue lines; each state needs 4 to 40, zany lines included.");
        } else if (lines < 6) {
            problems.push_back("In " + state_label(state, n) +
                               ", there are fewer than two ordinary clues.");
        }
        if (state.state_name[n] != expected[n - 1]) {
            problems.push_back("State " + std::to_string(n) + " is named \"" + state.state_name[n] +
                               "\"; in this position it must be " + expected[n - 1] + ".");
        }
    }
    return result;
}

// On a failed read the game state is untouched and problems is empty; usable() is still false
// because opened was never set.
CatalogueLoad load_clue_catalogue(GameState& state, const std::string& file_name) {
    const FileBytes file = read_content_file(file_name, catalogue_size_limit);
    if (!file.ok()) {
        CatalogueLoad result;
        result.file_status = file.status();
        return result;
    }
    return parse_clue_catalogue(state, file.bytes());
}

} // namespace tallaroo
