#pragma once

#include "platform/FileText.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace tallaroo {

struct GameState;
struct Date;
class MessageBoxes;

inline constexpr const char* history_file_name = "tallaroo.txt";

struct ScoreRecord {
    std::string name; // CP-1252
    std::string date; // "MM-DD-YYYY"
    int level_number = 0;
    int subject_index = 0;
    int score = 0;
};

// The day of a record, read from its "MM-DD-YYYY" field; always a day of the calendar.
struct RecordDate {
    std::int16_t year = 0;
    std::int8_t month = 0;
    std::int8_t day = 0;
    friend auto operator<=>(const RecordDate&, const RecordDate&) = default;
};

// A record as read back. Its name points into the HistoryRecords that holds it, where every
// distinct name is stored once: a long history names few players.
struct HistoryRecord {
    std::string_view name;
    std::int16_t level_number = 0;
    std::int16_t subject_index = 0;
    std::int16_t score = 0;
    RecordDate date;
};

// Whether a whole record holds what the game can use: level -1 (the IQ test), 0 (the study
// level) or 1..7, the levels that have a screen; subject 0 (all states) to 7, the regions
// the tables are indexed by. The date is checked, and the score held to the game's 16-bit
// numbers, as the line is read: every rank table and statistic takes any such score. A
// record that is not usable stays in the file but is never read into a deal, a rank or a
// sign-in choice: one damaged digit must not crash a screen that indexes a table by it.
bool record_is_usable(const HistoryRecord& record);

// A line of the file that holds no record (damaged, or written by something else), kept to
// be shown: its number counted from 1 and its first bytes.
struct UnreadLine {
    std::size_t number = 0;
    std::string text; // CP-1252, without its line end, at most unread_text_limit bytes
};
inline constexpr std::size_t unread_text_limit = 120;
inline constexpr std::size_t unread_lines_kept = 100;

// How the history file is shared. Pupils of a classroom may play from one folder on a
// network share, so every append and every whole read holds an advisory lock on the file.
struct HistoryAccess;

// The calls an append makes on the open file, so that a test can stand in a file system
// without locks or a disk that fails at a chosen moment. Each works as the system call of its
// name; the default is the system's own.
struct FileCalls {
    int (*flock)(int fd, int operation);
    ssize_t (*write)(int fd, const void* bytes, std::size_t count);
    int (*fsync)(int fd);
    int (*ftruncate)(int fd, off_t length);
    ssize_t (*pwrite)(int fd, const void* bytes, std::size_t count, off_t offset);
};
const FileCalls& system_file_calls();

struct HistoryAccess {
    std::chrono::milliseconds lock_timeout{3000};
    // Flush each record to the disk before it counts as recorded.
    bool sync = true;
    const FileCalls* calls = nullptr; // the system's own when null
};

// The history may not grow past what read_records reads (history_size_limit): an append that
// would take it past this is refused. The longest record a name of max_name_length makes, so a
// history within this of the limit is full.
inline constexpr std::size_t longest_record_length = 128;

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
    // Whether the file could be read; its records are empty otherwise.
    FileStatus status() const { return status_; }
    // The lines that are neither a record nor empty: how many, and the first of them.
    std::size_t unread_count() const { return unread_count_; }
    // The whole records left out because a field is out of range (see record_is_usable):
    // how many, and the first unread_lines_kept of them.
    std::size_t set_apart_count() const { return set_apart_count_; }
    const std::vector<HistoryRecord>& set_apart() const { return set_apart_; }
    // Every distinct name in order of first appearance, that of a record set apart included:
    // a player whose records are all damaged is still known by name.
    const std::vector<std::string_view>& names() const { return names_; }
    const std::vector<UnreadLine>& unread_lines() const { return unread_lines_; }

private:
    friend class RecordParser;
    friend HistoryRecords parse_records(std::string_view bytes);
    friend HistoryRecords read_records(const std::string& file_name, const HistoryAccess&);
    explicit HistoryRecords(FileStatus status) : status_(status) {}
    std::deque<std::string> texts_; // a deque never moves what it holds
    std::vector<HistoryRecord> records_;
    FileStatus status_ = FileStatus::Ok;
    std::size_t unread_count_ = 0;
    std::vector<UnreadLine> unread_lines_;
    std::size_t set_apart_count_ = 0;
    std::vector<HistoryRecord> set_apart_;
    std::vector<std::string_view> names_;
};

enum class AppendStatus {
    Recorded,
    NameRefused, // the name cannot be stored in the file
    Locked,      // another player held the file too long
    NotAFile,    // a folder or a device stands in its place
    CannotOpen,  // read-only file or folder, missing folder
    Untrusted,   // a link another user put in its place, or a file with other names
    Full,        // the record would take the history past what can be read back
    WriteFailed, // full disk or an error of the device; nothing of the record counts
    // The record is in the file and counts, but the disk reported an error while syncing it
    // and the record could not be taken out again.
    Unconfirmed,
};

struct AppendResult {
    AppendStatus status = AppendStatus::Recorded;
    int error = 0; // errno of the failed call, 0 when none
    // WriteFailed only: the file system has no locks, so the piece written could not be cut
    // off without risk to other players' records; it stays, marked so it never counts.
    bool piece_left = false;
    bool recorded() const {
        return status == AppendStatus::Recorded || status == AppendStatus::Unconfirmed;
    }
    explicit operator bool() const { return recorded(); }
};

// "MM-DD-YYYY", zero-padded, month first.
std::string format_record_date(const Date& date);

// One record line, CR LF included.
std::string format_record(const ScoreRecord& record);

// True when the name can be written as one quoted field and read back unchanged: no double
// quote, no control character, no byte CP-1252 leaves undefined.
bool name_is_storable(std::string_view cp1252_name);

// Appends one record dated today in a single write under the file's lock, and syncs it to
// the disk before reporting it recorded. A last line left without its CR LF (by an editor,
// or torn by a crash) gets the CR LF in front of the record, so no old record is lost and
// nothing is glued to the new one. A failed write leaves the file as it was; on a file system
// without locks nothing is cut off (another player's record may follow), and the piece left
// is spoiled in place so that it can never be read as a record. Either way the result and
// the file agree: a record is recorded and counts, or is not and does not.
//
// In a shared folder any pupil may have replaced the file: a symbolic link is followed only
// when it belongs to the player or to the folder's owner, no file is ever created through a
// link, and a file with more than one name is not written (a hard link may lead to any file
// of the player's).
AppendResult append_record(const std::string& name, int level_number, int subject_index, int score,
                           const Date& today, const std::string& file_name = history_file_name,
                           const HistoryAccess& access = {});

// For the player: what failed, the file's name, and that the score was not saved (UTF-8);
// for Unconfirmed, that it was saved but the disk reported an error.
inline constexpr const char* not_recorded_title = "Score Not Saved";
inline constexpr const char* unconfirmed_title = "Score Saved, Disk Error";
std::string not_recorded_message(const AppendResult& result,
                                 const std::string& file_name = history_file_name);
// Shows that message when the game was not recorded or is unconfirmed; does nothing when it
// was recorded.
void tell_if_not_recorded(MessageBoxes& messages, const AppendResult& result,
                          const std::string& file_name = history_file_name);

// For the player when the history could not be read after start-up (another player held it
// too long, or it was replaced by a folder meanwhile): the earlier scores are left out.
inline constexpr const char* history_unreadable_title = "Scores Not Read";
std::string history_unreadable_message(FileStatus status,
                                       const std::string& file_name = history_file_name);
// Shows that message when the records could not be read; does nothing when they were.
void tell_if_unreadable(MessageBoxes& messages, const HistoryRecords& records,
                        const std::string& file_name = history_file_name);

// Every usable record in file order, read under the file's lock. Damaged or foreign lines,
// and records set apart, are counted and skipped; a final line without its CR LF is read. status()
// tells a file that could not be read.
HistoryRecords read_records(const std::string& file_name = history_file_name,
                            const HistoryAccess& access = {});
HistoryRecords parse_records(std::string_view bytes);

// One line as read_records reads it; the line must end with its LF. The record's name points
// into the line. False when the line holds no record; true for a whole record even when it is
// not usable (record_is_usable tells), so that a rewrite can rename it.
bool parse_record_line(std::string_view line, HistoryRecord& record);

// The advisory lock that every append, whole read and rewrite of the history takes, waiting
// up to the timeout for another process to give it up.
enum class LockOutcome { Held, NotSupported, TimedOut };
LockOutcome lock_history(int fd, bool exclusive, std::chrono::milliseconds timeout);
LockOutcome lock_history(int fd, bool exclusive, std::chrono::milliseconds timeout,
                         const FileCalls& calls);

// True while the file name still leads to the open file: a rewrite puts a new file in the
// place of the old one, and whoever waited for the old one's lock must open the new one.
bool still_named(int fd, const std::string& file_name);
// Whether the open file is what its name leads to, and the name is one the player can trust
// in a shared folder: the file itself, or a symbolic link that belongs to the player or to
// the folder's owner.
bool opened_through_trusted_name(int fd, const std::string& file_name);
// How often an append, a read or a rewrite opens the file again when a rewrite replaced it
// while it waited: rewrites are a teacher's clicks, so a handful would do.
inline constexpr int reopen_attempts = 100;

// Whether the history is too full to take one more record (see longest_record_length); false
// when it cannot be looked at.
bool history_is_full(const std::string& file_name = history_file_name);

// The way out of a history too large to read, or too full to save to: the file is renamed
// beside itself (tallaroo-full-YYYYMMDD.txt, then "-2", "-3"... when that is taken), under the
// appends' lock so that no game in progress is lost, and a new empty history is made. Nothing
// of the old file is changed or removed.
struct HistorySetAside {
    bool ok = false;
    std::string old_file; // the old history's new name, when ok
    int error = 0;        // errno of the failed call otherwise
};
// The n-th name tried for a history set aside on that day: "tallaroo-full-YYYYMMDD.txt", then
// "tallaroo-full-YYYYMMDD-2.txt" and so on.
std::string history_aside_name(const Date& today, int n = 1);
HistorySetAside set_history_aside(const Date& today,
                                  const std::string& file_name = history_file_name,
                                  const HistoryAccess& access = {});

// Creates the file when it is missing, then fills player_names with each distinct name once,
// in order of first appearance (at most 501). Anything but Ok when the file can be neither
// created nor read.
FileStatus read_player_names(GameState& state, const std::string& file_name = history_file_name,
                             const HistoryAccess& access = {});

} // namespace tallaroo
