/*
 * Splits a picture description file into lines, cleans each one and stores it under its line
 * number in the game state, clearing the old texts first so that a failed read leaves none of them
 * behind.
 */
#include "PictureDescriptions.h"

#include "platform/ContentFiles.h"
#include "state/GameState.h"

namespace tallaroo {

namespace {

std::string tidy(std::string_view line) {
    std::string text;
    for (const char raw : line) {
        const auto c = static_cast<unsigned char>(raw);
        const bool blank = c < 0x20 || c == 0x7f || c == ' ';
        if (blank) {
            if (!text.empty() && text.back() != ' ') {
                // A blank may land one past the limit, but the trimming below takes it off again,
                // so the result stays within picture_description_max_chars.
                text += ' ';
            }
        } else if (text.size() < picture_description_max_chars) {
            text += raw;
        }
    }
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    return text;
}

} // namespace

void parse_picture_descriptions(GameState& state, std::string_view bytes) {
    for (auto& text : state.picture_description) {
        text.clear();
    }
    int number = 1;
    while (!bytes.empty() && number <= max_states) {
        const auto end = bytes.find('\n');
        // An empty line still uses up its number, and the last line needs no newline: with end at
        // npos, substr takes the rest.
        state.picture_description[number] = tidy(bytes.substr(0, end));
        ++number;
        if (end == std::string_view::npos) {
            break;
        }
        bytes.remove_prefix(end + 1);
    }
}

FileStatus load_picture_descriptions(GameState& state, const std::string& file_name) {
    const FileBytes file = read_content_file(file_name, picture_descriptions_size_limit);
    if (!file.ok()) {
        parse_picture_descriptions(state, {});
        return file.status();
    }
    parse_picture_descriptions(state, file.bytes());
    return FileStatus::Ok;
}

} // namespace tallaroo
