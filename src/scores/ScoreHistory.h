#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace tallaroo {

struct GameState;
struct Date;

inline constexpr const char* history_file_name = "tallaroo.txt";

struct ScoreRecord {
    std::string name; // CP-1252
    std::string date; // "MM-DD-YYYY"
    int level = 0;
    int subject = 0;
    int score = 0;
};

// A record as read back. Its name points into the HistoryRecords that holds it, where every
// distinct name is stored once: a long history names few players. No reader uses the date,
// so it is checked and passed over.
struct HistoryRecord {
    std::string_view name;
    std::int16_t level = 0;
    std::int16_t subject = 0;
    std::int16_t score = 0;
};

// The records of the history file in file order. Moves, never copies (the records point
// into it).
class HistoryRecords {
public:
    HistoryRecords() = default;
    HistoryRecords(HistoryRecords&&) = default;
    HistoryRecords& operator=(HistoryRecords&&) = default;
    HistoryRecords(const HistoryRecords&) = delete;
    HistoryRecords& operator=(const HistoryRecords&) = delete;

    using const_iterator = std::vector<HistoryRecord>::const_iterator;
    const_iterator begin() const { return records_.begin(); }
    const_iterator end() const { return records_.end(); }
    std::size_t size() const { return records_.size(); }
    bool empty() const { return records_.empty(); }
    const HistoryRecord& operator[](std::size_t i) const { return records_[i]; }
    const HistoryRecord& front() const { return records_.front(); }
    const HistoryRecord& back() const { return records_.back(); }

private:
    friend HistoryRecords parse_records(std::string_view bytes);
    std::deque<std::string> texts_; // a deque never moves what it holds
    std::vector<HistoryRecord> records_;
};

// "MM-DD-YYYY", zero-padded, month first.
std::string format_record_date(const Date& date);

// One record line, CR LF included.
std::string format_record(const ScoreRecord& record);

// True when the name can be written as one quoted field and read back unchanged: no double
// quote, no control character, no byte CP-1252 leaves undefined.
bool name_is_storable(std::string_view cp1252_name);

// Appends one record dated today in a single write. Refuses (returns false) a name that
// cannot be stored, and reports a file that cannot be opened or written.
bool append_record(const std::string& name, int level, int subject, int score, const Date& today,
                   const std::string& file_name = history_file_name);

// Every good record in file order. Damaged or foreign lines are skipped; a final line
// without its CR LF is read.
HistoryRecords read_records(const std::string& file_name = history_file_name);
HistoryRecords parse_records(std::string_view bytes);

// Creates the file when it is missing, then fills player_names with each distinct name once,
// in order of first appearance (at most 501). False when the file can be neither created
// nor read.
bool read_player_names(GameState& state, const std::string& file_name = history_file_name);

} // namespace tallaroo
