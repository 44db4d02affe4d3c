#include "ScoreHistory.h"

#include "FileDescriptor.h"
#include "platform/Clock.h"
#include "platform/MessageBoxes.h"
#include "state/GameState.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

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
    line += std::to_string(r.level_number);
    line += ',';
    line += std::to_string(r.subject_index);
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

namespace {

// Opens the history for appending; creates it, and makes its name durable in its folder,
// when it is missing.
int open_for_append(const std::string& file_name, bool sync, int& error) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        int fd = ::open(file_name.c_str(), O_RDWR | O_APPEND | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
        if (fd >= 0) {
            return fd;
        }
        if (errno != ENOENT) {
            error = errno;
            return -1;
        }
        fd = ::open(file_name.c_str(), O_RDWR | O_APPEND | O_CLOEXEC | O_CREAT | O_EXCL, 0666);
        if (fd >= 0) {
            if (sync) {
                const int folder =
                    ::open(folder_of(file_name).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
                if (folder >= 0) {
                    ::fsync(folder);
                    ::close(folder);
                }
            }
            return fd;
        }
        if (errno != EEXIST) { // another process created it meanwhile: open that one
            error = errno;
            return -1;
        }
    }
    error = EEXIST;
    return -1;
}

const FileCalls& calls_of(const HistoryAccess& access) {
    return access.calls != nullptr ? *access.calls : system_file_calls();
}

} // namespace

// The rule the kernel applies to links in sticky folders. Checked after the open, so that a
// name swapped meanwhile is caught too.
bool opened_through_trusted_name(int fd, const std::string& file_name) {
    struct stat opened {};
    struct stat name {};
    if (::fstat(fd, &opened) != 0 || ::lstat(file_name.c_str(), &name) != 0) {
        return false;
    }
    if (S_ISLNK(name.st_mode)) {
        struct stat folder {};
        const bool owner_ok =
            name.st_uid == ::geteuid() ||
            (::stat(folder_of(file_name).c_str(), &folder) == 0 && name.st_uid == folder.st_uid);
        if (!owner_ok || ::stat(file_name.c_str(), &name) != 0) {
            return false;
        }
    }
    return name.st_dev == opened.st_dev && name.st_ino == opened.st_ino;
}

namespace {

// What the file's last bytes lack of a line end.
const char* missing_line_end(int fd, off_t size) {
    if (size == 0) {
        return "";
    }
    char last = 0;
    if (::pread(fd, &last, 1, size - 1) != 1) {
        return "\r\n";
    }
    if (last == '\n') {
        return "";
    }
    return last == '\r' ? "\n" : "\r\n";
}

// Takes a record, or the piece of it that was written, out of the count. Under the lock the
// file is cut back to its old length. Without a lock another player's record may already
// follow, so nothing is cut: the piece stays (the next append's line end keeps it apart) and
// its opening quote is overwritten so that the line can never read as a record, not even one
// with a shorter score. False when neither could be done: the record may then count.
bool undo_append(int fd, const FileCalls& calls, bool locked, off_t old_size, off_t piece_start,
                 bool& piece_left) {
    if (locked && calls.ftruncate(fd, old_size) == 0) {
        return true;
    }
    // pwrite on a descriptor opened for appending would append.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_APPEND) != 0) {
        return false;
    }
    const char spoiled = '#';
    piece_left = true;
    return calls.pwrite(fd, &spoiled, 1, piece_start) == 1;
}

} // namespace

const FileCalls& system_file_calls() {
    static const FileCalls calls{::flock, ::write, ::fsync, ::ftruncate, ::pwrite};
    return calls;
}

LockOutcome lock_history(int fd, bool exclusive, std::chrono::milliseconds timeout) {
    return lock_history(fd, exclusive, timeout, system_file_calls());
}

// A lock on the whole file, given up when the descriptor closes. Waits a short while for
// another player's append or read to finish.
LockOutcome lock_history(int fd, bool exclusive, std::chrono::milliseconds timeout,
                         const FileCalls& calls) {
    const int operation = exclusive ? LOCK_EX : LOCK_SH;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (calls.flock(fd, operation | LOCK_NB) == 0) {
            return LockOutcome::Held;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            return errno == ENOLCK || errno == EOPNOTSUPP || errno == ENOSYS
                       ? LockOutcome::NotSupported
                       : LockOutcome::TimedOut;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return LockOutcome::TimedOut;
        }
        const timespec pause{0, 2'000'000};
        ::nanosleep(&pause, nullptr);
    }
}

bool still_named(int fd, const std::string& file_name) {
    struct stat open_file {};
    struct stat named {};
    return ::fstat(fd, &open_file) == 0 && ::stat(file_name.c_str(), &named) == 0 &&
           open_file.st_dev == named.st_dev && open_file.st_ino == named.st_ino;
}

AppendResult append_record(const std::string& name, int level_number, int subject_index, int score,
                           const Date& today, const std::string& file_name,
                           const HistoryAccess& access) {
    if (!name_is_storable(name)) {
        return {AppendStatus::NameRefused};
    }
    const FileCalls& calls = calls_of(access);
    int error = 0;
    std::optional<FileDescriptor> opened;
    bool settled = false;
    bool locked = false;
    // A rewrite that held the lock meanwhile has put a new file in the old one's place.
    for (int attempt = 0; attempt < reopen_attempts && !settled; ++attempt) {
        opened.emplace(open_for_append(file_name, access.sync, error));
        if (opened->get() < 0) {
            return {error == EISDIR ? AppendStatus::NotAFile : AppendStatus::CannotOpen, error};
        }
        struct stat info {};
        if (::fstat(opened->get(), &info) != 0) {
            return {AppendStatus::CannotOpen, errno};
        }
        if (!S_ISREG(info.st_mode)) {
            return {AppendStatus::NotAFile};
        }
        if (info.st_nlink > 1) {
            return {AppendStatus::Untrusted};
        }
        const LockOutcome lock = lock_history(opened->get(), true, access.lock_timeout, calls);
        if (lock == LockOutcome::TimedOut) {
            return {AppendStatus::Locked};
        }
        // A file system without locks: one machine's processes are still serialised by the
        // single-write appends, but nothing may be cut back.
        locked = lock == LockOutcome::Held;
        settled = !locked || still_named(opened->get(), file_name);
    }
    if (!settled) {
        return {AppendStatus::Locked};
    }
    const FileDescriptor& fd = *opened;
    if (!opened_through_trusted_name(fd.get(), file_name)) {
        return {AppendStatus::Untrusted};
    }
    struct stat info {};
    // The length under the lock: what another process appended before is kept.
    if (::fstat(fd.get(), &info) != 0) {
        return {AppendStatus::WriteFailed, errno};
    }
    const off_t old_size = info.st_size;
    const std::string line_end = missing_line_end(fd.get(), old_size);
    std::string bytes = line_end;
    bytes += format_record(
        ScoreRecord{name, format_record_date(today), level_number, subject_index, score});
    if (static_cast<unsigned long long>(old_size) + bytes.size() > history_size_limit) {
        return {AppendStatus::Full};
    }

    // One write(2) of the whole record; further calls only after a short write, and only
    // under the lock: without it another player's record may have come between.
    std::size_t written = 0;
    off_t piece_start = old_size; // where the record's own bytes begin
    AppendResult result;
    while (written < bytes.size()) {
        const ssize_t n = calls.write(fd.get(), bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n > 0 && written == 0) {
            const off_t end = ::lseek(fd.get(), 0, SEEK_CUR);
            piece_start = (end >= n ? end - n : old_size) + static_cast<off_t>(line_end.size());
        }
        if (n > 0) {
            written += static_cast<std::size_t>(n);
            if (written == bytes.size() || locked) {
                continue;
            }
        }
        result = {AppendStatus::WriteFailed, n < 0 ? errno : ENOSPC};
        break;
    }
    if (result.recorded() && access.sync && calls.fsync(fd.get()) != 0 && errno != EINVAL) {
        result = {AppendStatus::WriteFailed, errno};
    }
    // Nothing of the record, or only the line end before it: nothing that could count.
    if (result.recorded() || written <= line_end.size()) {
        return result;
    }
    if (!undo_append(fd.get(), calls, locked, old_size, piece_start, result.piece_left)) {
        // It stays: when it reads as a record it counts, so say so rather than call it lost.
        HistoryRecord piece;
        std::string line = bytes.substr(line_end.size(), written - line_end.size());
        if (line.back() != '\n') {
            line += '\n';
        }
        const bool counts = parse_record_line(line, piece) && record_is_usable(piece);
        return {counts ? AppendStatus::Unconfirmed : AppendStatus::WriteFailed, result.error,
                false};
    }
    return result;
}

std::string not_recorded_message(const AppendResult& result, const std::string& file_name) {
    std::string why;
    switch (result.status) {
    case AppendStatus::Recorded:
        return {};
    case AppendStatus::NameRefused:
        why = "the player's name holds a character the file cannot store";
        break;
    case AppendStatus::Locked:
        why = "another player was using the file for too long";
        break;
    case AppendStatus::NotAFile:
        why = "a folder or a device has its name, not a file";
        break;
    case AppendStatus::CannotOpen:
        why = "the file could not be opened for writing";
        break;
    case AppendStatus::Untrusted:
        why = "it is a link that another user put in its place, or a file with other names "
              "(a hard link), and Tallaroo writes through neither";
        break;
    case AppendStatus::Full:
        why = "it has reached the largest size Tallaroo can read back (" +
              std::to_string(history_size_limit >> 20) +
              " MB). Start Tallaroo again to begin a new history: the old one is kept beside "
              "it";
        break;
    case AppendStatus::WriteFailed:
        why = "the file could not be written";
        break;
    case AppendStatus::Unconfirmed:
        break;
    }
    if (result.error != 0) {
        why += " (";
        why += std::strerror(result.error);
        why += ")";
    }
    if (result.status == AppendStatus::Unconfirmed) {
        return "Your score was saved in the score history file " + file_name +
               ", but the disk reported an error while saving it" + why +
               ".\n\nThe score counts in your statistics. Ask whoever looks after this "
               "computer to check the disk: a score saved now may not last.";
    }
    std::string text = "Your score was not saved.\n\nTallaroo could not record this game in "
                       "the score history file " +
                       file_name + ": " + why + ".";
    if (result.piece_left) {
        text += " A piece of the record stays at the end of the file, marked so that it never "
                "counts: on this file system Tallaroo cannot lock the file, so it cuts nothing "
                "off that another player's score might follow.";
    }
    return text + "\n\nThe game goes on, but this score will not count in your statistics.";
}

void tell_if_not_recorded(MessageBoxes& messages, const AppendResult& result,
                          const std::string& file_name) {
    if (result.status != AppendStatus::Recorded) {
        messages.show(not_recorded_message(result, file_name),
                      result.recorded() ? unconfirmed_title : not_recorded_title,
                      MessageIcon::Warning, MessageButtons::Ok, MessageAnswer::Ok);
    }
}

std::string history_unreadable_message(FileStatus status, const std::string& file_name) {
    return "Tallaroo could not read the score history file " + file_name + ": " + describe(status) +
           ".\n\nYour earlier scores are left out for now; nothing in the file is changed.";
}

void tell_if_unreadable(MessageBoxes& messages, const HistoryRecords& records,
                        const std::string& file_name) {
    if (records.status() != FileStatus::Ok) {
        messages.show(history_unreadable_message(records.status(), file_name),
                      history_unreadable_title, MessageIcon::Warning, MessageButtons::Ok,
                      MessageAnswer::Ok);
    }
}

namespace {

// Reads the records of a run of whole lines (each ended by LF) in one pass: fields are
// taken as the line goes, and only a line that does not parse is searched for its end.
// A line is five comma-separated fields, two quoted texts and three integers, blanks
// allowed before each field and comma; a CR before the LF belongs to the line end.
class LineReader {
public:
    LineReader(const char* first, const char* last) : p_(first), end_(last) {}

    bool at_end() const { return p_ == end_; }
    const char* position() const { return p_; }

    // The next line's record; false (and the line passed over) when it is not one.
    bool next(HistoryRecord& record) {
        std::string_view date;
        if (quoted(record.name) && comma() && quoted(date) && day_of(date, record.date) &&
            comma() && integer(record.level_number) && comma() && integer(record.subject_index) &&
            comma() && integer(record.score) && line_end()) {
            return true;
        }
        skip_line();
        return false;
    }

private:
    // "MM-DD-YYYY", a day the calendar has.
    static bool day_of(std::string_view text, RecordDate& out) {
        if (text.size() != 10 || text[2] != '-' || text[5] != '-') {
            return false;
        }
        int fields[3] = {0, 0, 0};
        const int starts[3] = {0, 3, 6};
        const int lengths[3] = {2, 2, 4};
        for (int f = 0; f < 3; ++f) {
            for (int i = 0; i < lengths[f]; ++i) {
                const char c = text[static_cast<std::size_t>(starts[f] + i)];
                if (c < '0' || c > '9') {
                    return false;
                }
                fields[f] = fields[f] * 10 + (c - '0');
            }
        }
        const int month = fields[0];
        const int day = fields[1];
        const int year = fields[2];
        if (year < 1 || month < 1 || month > 12 || day < 1) {
            return false;
        }
        static constexpr int month_days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        if (day > month_days[month - 1] + (month == 2 && leap ? 1 : 0)) {
            return false;
        }
        out = RecordDate{static_cast<std::int16_t>(year), static_cast<std::int8_t>(month),
                         static_cast<std::int8_t>(day)};
        return true;
    }

    void skip_blanks() {
        while (*p_ == ' ') {
            ++p_;
        }
    }

    bool quoted(std::string_view& out) {
        skip_blanks();
        if (*p_ != '"') {
            return false;
        }
        const char* open = ++p_;
        p_ = quote_or_newline(p_);
        if (*p_ != '"') {
            return false;
        }
        out = std::string_view(open, static_cast<std::size_t>(p_ - open));
        ++p_;
        return true;
    }

    bool comma() {
        skip_blanks();
        if (*p_ != ',') {
            return false;
        }
        ++p_;
        return true;
    }

    // Decimal, with a minus sign when negative; leading zeros allowed; 16 bits.
    bool integer(std::int16_t& out) {
        skip_blanks();
        const bool negative = *p_ == '-';
        p_ += negative ? 1 : 0;
        const char* digits = p_;
        int value = 0;
        while (static_cast<unsigned>(*p_ - '0') < 10) {
            value = std::min(value * 10 + (*p_ - '0'), 100000);
            ++p_;
        }
        if (p_ == digits) {
            return false;
        }
        value = negative ? -value : value;
        if (value < -32768 || value > 32767) {
            return false;
        }
        out = static_cast<std::int16_t>(value);
        return true;
    }

    bool line_end() {
        skip_blanks();
        if (*p_ == '\r' && p_[1] == '\n') {
            p_ += 2;
            return true;
        }
        if (*p_ == '\n') {
            ++p_;
            return true;
        }
        return false;
    }

    // The first double quote or LF from p on, eight bytes at a time; the run's last LF ends
    // the search.
    const char* quote_or_newline(const char* p) const {
        constexpr std::uint64_t ones = 0x0101010101010101ULL;
        constexpr std::uint64_t highs = 0x8080808080808080ULL;
        for (; end_ - p >= 8; p += 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, p, 8);
            const std::uint64_t quotes = word ^ (ones * '"');
            const std::uint64_t newlines = word ^ (ones * '\n');
            const std::uint64_t found =
                ((quotes - ones) & ~quotes & highs) | ((newlines - ones) & ~newlines & highs);
            if (found != 0) {
                return p + std::countr_zero(found) / 8;
            }
        }
        while (*p != '"' && *p != '\n') {
            ++p;
        }
        return p;
    }

    void skip_line() {
        const auto* newline =
            static_cast<const char*>(std::memchr(p_, '\n', static_cast<std::size_t>(end_ - p_)));
        p_ = newline + 1; // every line of the run ends with LF
    }

    const char* p_;
    const char* end_;
};

// Names are short: comparing them word by word in place beats a call to memcmp.
bool same_text(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    std::size_t i = 0;
    for (; i + 8 <= a.size(); i += 8) {
        std::uint64_t x = 0;
        std::uint64_t y = 0;
        std::memcpy(&x, a.data() + i, 8);
        std::memcpy(&y, b.data() + i, 8);
        if (x != y) {
            return false;
        }
    }
    for (; i < a.size(); ++i) {
        if (a[i] != b[i]) {
            return false;
        }
    }
    return true;
}

// Each distinct name stored once: an open-addressing table of the names met so far, so a
// record costs one hash and a compare rather than a node lookup.
class NameTable {
public:
    explicit NameTable(std::deque<std::string>& texts) : texts_(texts), slots_(256) {}

    // A name met for the first time is also added to first_seen.
    std::string_view intern(std::string_view name, std::vector<std::string_view>& first_seen) {
        const std::uint64_t hash = hash_of(name);
        std::size_t i = home(hash);
        for (;;) {
            const Slot& slot = slots_[i];
            if (slot.text.data() == nullptr) {
                break;
            }
            if (slot.hash == hash && same_text(slot.text, name)) {
                return slot.text;
            }
            i = (i + 1) & (slots_.size() - 1);
        }
        const std::string_view stored = texts_.emplace_back(name);
        first_seen.push_back(stored);
        slots_[i] = Slot{hash, stored};
        if (++used_ * 2 > slots_.size()) {
            grow();
        }
        return stored;
    }

private:
    struct Slot {
        std::uint64_t hash = 0;
        std::string_view text; // null data: a free slot
    };

    static std::uint64_t hash_of(std::string_view s) {
        const auto* p = reinterpret_cast<const unsigned char*>(s.data());
        std::size_t n = s.size();
        std::uint64_t h = 0x9E3779B97F4A7C15ULL ^ n;
        for (; n >= 8; p += 8, n -= 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, p, 8);
            h = (h ^ word) * 0xFF51AFD7ED558CCDULL;
            h ^= h >> 32;
        }
        std::uint64_t tail = 0;
        for (std::size_t i = 0; i < n; ++i) {
            tail |= std::uint64_t{p[i]} << (8 * i);
        }
        h ^= tail;
        // The finaliser of MurmurHash3: every input bit reaches the top bits that pick a slot.
        h ^= h >> 33;
        h *= 0xFF51AFD7ED558CCDULL;
        h ^= h >> 33;
        h *= 0xC4CEB9FE1A85EC53ULL;
        return h ^ (h >> 33);
    }

    std::size_t home(std::uint64_t hash) const { return static_cast<std::size_t>(hash >> shift_); }

    void grow() {
        std::vector<Slot> old(slots_.size() * 2);
        old.swap(slots_);
        --shift_;
        for (const Slot& slot : old) {
            if (slot.text.data() != nullptr) {
                std::size_t i = home(slot.hash);
                while (slots_[i].text.data() != nullptr) {
                    i = (i + 1) & (slots_.size() - 1);
                }
                slots_[i] = slot;
            }
        }
    }

    std::deque<std::string>& texts_;
    std::vector<Slot> slots_;
    std::size_t used_ = 0;
    int shift_ = 64 - 8; // the top bits of the hash pick the slot: 256 slots at first
};

} // namespace

// Parses the file piece by piece, a line cut between two pieces carried over, so a long
// history never needs a copy of the whole file in memory.
class RecordParser {
public:
    explicit RecordParser(HistoryRecords& result) : result_(result), names_(result.texts_) {}

    void take(std::string_view piece) {
        const char* p = piece.data();
        const char* const end = p + piece.size();
        if (!carry_.empty()) {
            const auto* newline =
                static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
            if (newline == nullptr) {
                carry_.append(p, end);
                return;
            }
            carry_.append(p, newline + 1);
            lines(carry_.data(), carry_.data() + carry_.size());
            carry_.clear();
            p = newline + 1;
        }
        const char* last_newline = p == end ? nullptr : last_of(p, end, '\n');
        if (last_newline == nullptr) {
            carry_.assign(p, end);
            return;
        }
        lines(p, last_newline + 1);
        carry_.assign(last_newline + 1, end);
    }

    // The last line, which may lack its line end.
    void finish() {
        if (!carry_.empty()) {
            carry_ += '\n';
            lines(carry_.data(), carry_.data() + carry_.size());
            carry_.clear();
        }
    }

private:
    static const char* last_of(const char* first, const char* last, char c) {
        while (last != first) {
            if (*--last == c) {
                return last;
            }
        }
        return nullptr;
    }

    // A run of whole lines, the last ended by LF.
    void lines(const char* first, const char* last) {
        LineReader reader(first, last);
        HistoryRecord record;
        while (!reader.at_end()) {
            const char* start = reader.position();
            ++line_number_;
            if (!reader.next(record)) {
                unread(start, reader.position() - 1);
                continue;
            }
            // Consecutive records mostly share their player.
            if (last_name_.data() == nullptr || !same_text(record.name, last_name_)) {
                last_name_ = names_.intern(record.name, result_.names_);
            }
            record.name = last_name_;
            if (record_is_usable(record)) {
                result_.records_.push_back(record);
            } else if (++result_.set_apart_count_ <= unread_lines_kept) {
                result_.set_apart_.push_back(record);
            }
        }
    }

    // A line that is not a record, its LF at end; an empty line is no record and no damage.
    void unread(const char* start, const char* end) {
        if (end > start && end[-1] == '\r') {
            --end;
        }
        if (end == start) {
            return;
        }
        ++result_.unread_count_;
        if (result_.unread_lines_.size() < unread_lines_kept) {
            const auto length =
                std::min<std::size_t>(static_cast<std::size_t>(end - start), unread_text_limit);
            result_.unread_lines_.push_back({line_number_, std::string(start, length)});
        }
    }

    HistoryRecords& result_;
    NameTable names_;
    std::string carry_;
    std::string_view last_name_;
    std::size_t line_number_ = 0;
};

HistoryRecords parse_records(std::string_view bytes) {
    HistoryRecords result;
    // The shortest record takes 16 bytes; most take far more.
    result.records_.reserve(bytes.size() / 32 + 1);
    RecordParser parser(result);
    parser.take(bytes);
    parser.finish();
    return result;
}

bool record_is_usable(const HistoryRecord& record) {
    return record.level_number >= -1 && record.level_number <= 7 && record.subject_index >= 0 &&
           record.subject_index <= max_regions;
}

bool parse_record_line(std::string_view line, HistoryRecord& record) {
    if (line.empty() || line.back() != '\n') {
        return false;
    }
    LineReader reader(line.data(), line.data() + line.size());
    return reader.next(record);
}

HistoryRecords read_records(const std::string& file_name, const HistoryAccess& access) {
    FileStatus status = FileStatus::Ok;
    std::optional<FileDescriptor> opened;
    // A rewrite may put a new file in the old one's place while this waits for the lock.
    for (int attempt = 0; attempt < reopen_attempts; ++attempt) {
        opened.emplace(open_for_reading(file_name, status));
        if (opened->get() < 0) {
            HistoryRecords result;
            result.status_ = status;
            return result;
        }
        if (lock_history(opened->get(), false, access.lock_timeout, calls_of(access)) ==
            LockOutcome::TimedOut) {
            return HistoryRecords(FileStatus::Locked);
        }
        if (still_named(opened->get(), file_name)) {
            break;
        }
    }
    const FileDescriptor& fd = *opened;
    struct stat name {};
    if (::lstat(file_name.c_str(), &name) == 0 && S_ISLNK(name.st_mode) &&
        !opened_through_trusted_name(fd.get(), file_name)) {
        return HistoryRecords(FileStatus::Untrusted);
    }
    HistoryRecords result;
    struct stat info {};
    if (::fstat(fd.get(), &info) == 0 && S_ISREG(info.st_mode) &&
        static_cast<unsigned long long>(info.st_size) <= history_size_limit) {
        result.records_.reserve(static_cast<std::size_t>(info.st_size) / 32 + 1);
    }
    RecordParser parser(result);
    result.status_ = read_open_file_in_pieces(fd.get(), history_size_limit, std::size_t{1} << 18,
                                              [&](std::string_view piece) { parser.take(piece); });
    if (result.status_ != FileStatus::Ok) {
        return HistoryRecords(result.status_);
    }
    parser.finish();
    return result;
}

std::string history_aside_name(const Date& today, int n) {
    char day[40];
    std::snprintf(day, sizeof day, "tallaroo-full-%04d%02d%02d", today.year % 10000,
                  today.month % 100, today.day % 100);
    std::string name = day;
    if (n > 1) {
        name += '-';
        name += std::to_string(n);
    }
    return name + ".txt";
}

bool history_is_full(const std::string& file_name) {
    struct stat info {};
    return ::stat(file_name.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           static_cast<unsigned long long>(info.st_size) + longest_record_length >
               history_size_limit;
}

HistorySetAside set_history_aside(const Date& today, const std::string& file_name,
                                  const HistoryAccess& access) {
    HistorySetAside result;
    FileStatus status = FileStatus::Ok;
    const FileDescriptor fd(open_for_reading(file_name, status));
    if (fd.get() < 0) {
        result.error = errno;
        return result;
    }
    if (lock_history(fd.get(), true, access.lock_timeout, calls_of(access)) ==
        LockOutcome::TimedOut) {
        result.error = EWOULDBLOCK;
        return result;
    }
    std::string folder;
    if (file_name.find('/') != std::string::npos) {
        folder = folder_of(file_name);
        folder += '/';
    }
    for (int n = 1; n < 1000; ++n) {
        const std::string aside = folder + history_aside_name(today, n);
        // Never over a file already there; a file system that cannot refuse to replace is
        // asked first.
        int renamed =
            ::renameat2(AT_FDCWD, file_name.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE);
        if (renamed != 0 && errno == EINVAL) {
            struct stat taken {};
            if (::lstat(aside.c_str(), &taken) == 0) {
                errno = EEXIST;
            } else {
                renamed = ::rename(file_name.c_str(), aside.c_str());
            }
        }
        if (renamed == 0) {
            result.old_file = aside;
            break;
        }
        if (errno != EEXIST) {
            result.error = errno;
            return result;
        }
    }
    if (result.old_file.empty()) {
        result.error = EEXIST;
        return result;
    }
    int error = 0;
    const int created = open_for_append(file_name, access.sync, error);
    if (created < 0) {
        result.error = error;
        return result;
    }
    ::close(created);
    result.ok = true;
    return result;
}

FileStatus read_player_names(GameState& state, const std::string& file_name,
                             const HistoryAccess& access) {
    int error = 0;
    const int created = open_for_append(file_name, access.sync, error);
    if (created >= 0) {
        ::close(created);
    }
    const HistoryRecords records = read_records(file_name, access);
    if (records.status() == FileStatus::Missing && created < 0 && error != ENOENT) {
        return FileStatus::CannotCreate; // a read-only folder, not a missing file
    }
    if (records.status() != FileStatus::Ok) {
        return records.status();
    }
    state.player_names.clear();
    for (const std::string_view name : records.names()) {
        if (state.player_count() >= max_players) {
            break;
        }
        state.player_names.emplace_back(name);
    }
    return FileStatus::Ok;
}

} // namespace tallaroo
