// The score history reader, checked against a plain line-by-line reading of the same
// bytes: the fast one-pass reader must take exactly the same records and set apart exactly
// those out of range.
#include "scores/ScoreHistory.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>

namespace {

struct Plain {
    std::string_view name;
    int level_number, subject_index, score;
};

// "MM-DD-YYYY", a day the calendar has.
bool plain_date(std::string_view text) {
    int month = 0;
    int day = 0;
    int year = 0;
    if (text.size() != 10 ||
        std::sscanf(std::string(text).c_str(), "%2d-%2d-%4d", &month, &day, &year) != 3) {
        return false;
    }
    for (const std::size_t i : {0, 1, 3, 4, 6, 7, 8, 9}) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
    }
    const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return year >= 1 && month >= 1 && month <= 12 && day >= 1 &&
           day <= days[month - 1] + (month == 2 && leap ? 1 : 0);
}

// One line, as the file format reads: five comma-separated fields, two quoted texts (the
// second a date) and three 16-bit integers, blanks allowed before fields and commas.
bool plain_line(std::string_view line, Plain& out) {
    std::size_t pos = 0;
    auto blanks = [&] {
        while (pos < line.size() && line[pos] == ' ') {
            ++pos;
        }
    };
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
    if (!(quoted(out.name) && comma() && quoted(date) && plain_date(date) && comma() &&
          integer(out.level_number) && comma() && integer(out.subject_index) && comma() &&
          integer(out.score))) {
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
    std::size_t unread = 0;
    std::size_t set_apart = 0;
    std::size_t start = 0;
    while (start < bytes.size()) {
        auto end = bytes.find('\n', start);
        end = end == std::string_view::npos ? bytes.size() : end;
        std::string_view line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        Plain record{};
        if (!line.empty() && plain_line(line, record)) {
            // Only the levels that have a screen and the subjects that name a region are used.
            if (record.level_number >= -1 && record.level_number <= 7 &&
                record.subject_index >= 0 && record.subject_index <= 7) {
                expected.push_back(record);
            } else {
                ++set_apart;
            }
        } else if (!line.empty()) {
            ++unread;
        }
        start = end + 1;
    }
    if (records.size() != expected.size() || records.unread_count() != unread ||
        records.set_apart_count() != set_apart) {
        __builtin_trap();
    }
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const HistoryRecord& r = records[i];
        if (r.name != expected[i].name || r.level_number != expected[i].level_number ||
            r.subject_index != expected[i].subject_index || r.score != expected[i].score) {
            __builtin_trap();
        }
    }
    return 0;
}
