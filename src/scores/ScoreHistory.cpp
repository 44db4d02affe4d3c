#include "ScoreHistory.h"

#include "content/FileText.h"
#include "state/GameState.h"
#include "ui/Clock.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <unordered_set>

namespace tallaroo {

std::string format_record_date(const Date& date) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d-%02d-%04d", date.month % 100, date.day % 100,
                  date.year % 10000);
    return buffer;
}

std::string format_record(const ScoreRecord& r) {
    std::string line;
    line.reserve(r.name.size() + 32);
    line += '"';
    line += r.name;
    line += "\",\"";
    line += r.date;
    line += "\",";
    line += std::to_string(r.level);
    line += ',';
    line += std::to_string(r.subject);
    line += ',';
    line += std::to_string(r.score);
    line += "\r\n";
    return line;
}

bool name_is_storable(std::string_view name) {
    for (char ch : name) {
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x20 || b == 0x7F || b == '"' || b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 ||
            b == 0x9D) {
            return false;
        }
    }
    return true;
}

bool append_record(const std::string& name, int level, int subject, int score, const Date& today,
                   const std::string& file_name) {
    if (!name_is_storable(name)) {
        return false;
    }
    const std::string line =
        format_record(ScoreRecord{name, format_record_date(today), level, subject, score});
    std::FILE* f = std::fopen(file_name.c_str(), "ab");
    if (f == nullptr) {
        return false;
    }
    // One write of the whole line, so a crash cannot leave half a record behind.
    std::setvbuf(f, nullptr, _IONBF, 0);
    const bool written = std::fwrite(line.data(), 1, line.size(), f) == line.size();
    const bool closed = std::fclose(f) == 0;
    return written && closed;
}

namespace {

// Reads one record line field by field; every field but the last must end in a comma.
class LineParser {
public:
    enum class End { Bad, Comma, Line };

    explicit LineParser(std::string_view line) : s_(line) {}

    End quoted(std::string_view& out) {
        skip_blanks();
        if (pos_ >= s_.size() || s_[pos_] != '"') {
            return End::Bad;
        }
        const auto close = s_.find('"', pos_ + 1);
        if (close == std::string_view::npos) {
            return End::Bad;
        }
        out = s_.substr(pos_ + 1, close - pos_ - 1);
        pos_ = close + 1;
        return field_end();
    }

    End integer(std::int16_t& out) {
        skip_blanks();
        const char* first = s_.data() + pos_;
        const char* last = s_.data() + s_.size();
        int value = 0;
        const auto [ptr, ec] = std::from_chars(first, last, value);
        if (ec != std::errc() || ptr == first || value < -32768 || value > 32767) {
            return End::Bad;
        }
        pos_ += static_cast<std::size_t>(ptr - first);
        out = static_cast<std::int16_t>(value);
        return field_end();
    }

private:
    void skip_blanks() {
        while (pos_ < s_.size() && s_[pos_] == ' ') {
            ++pos_;
        }
    }

    End field_end() {
        skip_blanks();
        if (pos_ >= s_.size()) {
            return End::Line;
        }
        if (s_[pos_] == ',') {
            ++pos_;
            return End::Comma;
        }
        return End::Bad;
    }

    std::string_view s_;
    std::size_t pos_ = 0;
};

bool parse_line(std::string_view line, HistoryRecord& record) {
    using End = LineParser::End;
    LineParser p(line);
    std::string_view date;
    return p.quoted(record.name) == End::Comma && p.quoted(date) == End::Comma &&
           p.integer(record.level) == End::Comma && p.integer(record.subject) == End::Comma &&
           p.integer(record.score) == End::Line;
}

} // namespace

HistoryRecords parse_records(std::string_view bytes) {
    HistoryRecords result;
    result.records_.reserve(static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) +
                            1);
    std::unordered_set<std::string_view> known;
    auto intern = [&](std::string_view text) {
        const auto found = known.find(text);
        if (found != known.end()) {
            return *found;
        }
        const std::string_view stored = result.texts_.emplace_back(text);
        known.insert(stored);
        return stored;
    };
    std::size_t start = 0;
    HistoryRecord record;
    std::string_view last_name;
    while (start < bytes.size()) {
        auto end = bytes.find('\n', start);
        if (end == std::string_view::npos) {
            end = bytes.size();
        }
        std::string_view line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (!line.empty() && parse_line(line, record)) {
            // Consecutive records mostly share their player.
            last_name = record.name == last_name ? last_name : intern(record.name);
            record.name = last_name;
            result.records_.push_back(record);
        }
        start = end + 1;
    }
    return result;
}

HistoryRecords read_records(const std::string& file_name) {
    const MappedFile file(file_name);
    return file.opened() ? parse_records(file.bytes()) : HistoryRecords{};
}

bool read_player_names(GameState& state, const std::string& file_name) {
    std::FILE* f = std::fopen(file_name.c_str(), "ab");
    if (f != nullptr) {
        std::fclose(f);
    }
    const auto bytes = read_whole_file(file_name);
    if (!bytes) {
        return false;
    }
    state.player_names.clear();
    std::unordered_set<std::string_view> seen;
    for (const auto& record : parse_records(*bytes)) {
        if (state.player_count() >= max_players) {
            break;
        }
        if (seen.insert(record.name).second) {
            state.player_names.emplace_back(record.name);
        }
    }
    return true;
}

} // namespace tallaroo
