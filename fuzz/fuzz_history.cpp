// The score history reader, checked against a plain line-by-line reading of the same
// bytes: the fast one-pass reader must take exactly the same records.
#include "scores/ScoreHistory.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace {

// The name is a view into the input bytes, so a record must not outlive them. The date has no
// field here because it is not compared.
struct Plain {
    std::string_view name;
    int level, subject, score;
};

// One line, as the file format reads: five comma-separated fields, two quoted texts and
// three 16-bit integers, blanks allowed before fields and commas.
bool plain_line(std::string_view line, Plain& out) {
    std::size_t pos = 0;
    auto blanks = [&] {
        while (pos < line.size() && line[pos] == ' ') {
            ++pos;
        }
    };
    // There is no escape for a quote inside a text: the next quote closes it. Two adjacent quotes
    // give an empty text, which is accepted.
    auto quoted = [&](std::string_view& text) {
        blanks();
        if (pos >= line.size() || line[pos] != '"') {
            return false;
        }
        const auto close = line.find('"', pos + 1);
        if (close == std::string_view::npos) {
            return false;
        }
        text = line.substr(pos + 1, close - pos - 1);
        pos = close + 1;
        return true;
    };
    // from_chars takes a minus sign but no plus sign and skips no blanks itself. 32767 passes and
    // 32768 fails the range test, while a number too large for int already fails through ec. For
    // 12.5 it stops at the point, and the comma or line-end test that follows rejects the line.
    auto integer = [&](int& value) {
        blanks();
        const char* first = line.data() + pos;
        const auto [ptr, ec] = std::from_chars(first, line.data() + line.size(), value);
        if (ec != std::errc() || value < -32768 || value > 32767) {
            return false;
        }
        pos = static_cast<std::size_t>(ptr - line.data());
        return true;
    };
    auto comma = [&] {
        blanks();
        if (pos < line.size() && line[pos] == ',') {
            ++pos;
            return true;
        }
        return false;
    };
    std::string_view date;
    // The && chain runs left to right and stops at the first failure, so each step starts where
    // the one before it left pos.
    if (!(quoted(out.name) && comma() && quoted(date) && comma() && integer(out.level) && comma() &&
          integer(out.subject) && comma() && integer(out.score))) {
        return false;
    }
    blanks();
    return pos == line.size();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tallaroo;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const HistoryRecords records = parse_records(bytes);

    std::vector<Plain> expected;
    std::size_t start = 0;
    while (start < bytes.size()) {
        auto end = bytes.find('\n', start);
        // A last line without LF runs to the end of the bytes; start then passes the size and the
        // loop ends.
        end = end == std::string_view::npos ? bytes.size() : end;
        std::string_view line = bytes.substr(start, end - start);
        // Only one CR is removed; a second one stays in the line and makes it fail.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        Plain record{};
        if (!line.empty() && plain_line(line, record)) {
            expected.push_back(record);
        }
        start = end + 1;
    }
    // The counts must agree first, because the loop below uses one index for both lists.
    if (records.size() != expected.size()) {
        __builtin_trap();
    }
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const HistoryRecord& r = records[i];
        if (r.name != expected[i].name || r.level != expected[i].level ||
            r.subject != expected[i].subject || r.score != expected[i].score) {
            __builtin_trap();
        }
    }
    return 0;
}
