// The append on a file system without locks and on a disk that fails at a chosen moment,
// through a stand-in for the calls it makes. Whatever happens, what the player is told and
// what the file holds agree: a record is recorded and counts, or is not and does not, and
// another player's record is never taken away.
#include "platform/Clock.h"
#include "scores/ScoreHistory.h"
#include "support/TempFolder.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

namespace tallaroo {
namespace {

using testing::TempFolder;

const Date today{2026, 12, 20};
// Ends with CR LF, so a record appended after it needs no line end of its own in front.
const std::string ann = "\"Ann\",\"11-02-2000\",3,0,87\r\n";
// The exact bytes append_record should write for Bo, 26 with the line end. The cuts in the cases
// count from the start of this line.
const std::string bo = "\"Bo\",\"12-20-2026\",2,1,50\r\n";
const std::string cy = "\"Cy\",\"12-20-2026\",4,0,90\r\n";

// What the stand-in does; plain functions cannot capture, so the plan is shared.
struct Plan {
    bool locks = true;
    int short_after = -1;     // the first write writes this many bytes, the next fails
    bool other_first = false; // another player's record lands just before ours
    bool fsync_fails = false;
    bool truncate_fails = false;
    bool pwrite_fails = false;
    // Part of the plan so that assigning a new plan also starts the count again.
    int writes = 0;
};
Plan plan;

// Fails with ENOLCK, as a file system without lock support does; otherwise the real lock is taken
// and released.
int stand_in_flock(int fd, int operation) {
    if (!plan.locks) {
        errno = ENOLCK;
        return -1;
    }
    return ::flock(fd, operation);
}

// Only the first write after a plan is set can succeed. Every later one reports a full disk,
// whether or not the first was cut short.
ssize_t stand_in_write(int fd, const void* bytes, std::size_t count) {
    if (plan.writes++ == 0) {
        if (plan.other_first) {
            // A descriptor of its own in append mode, like another program's, so the record lands
            // at the end of the file while the append under test is already under way.
            const int other = ::open("tallaroo.txt", O_WRONLY | O_APPEND);
            EXPECT_EQ(::write(other, cy.data(), cy.size()), static_cast<ssize_t>(cy.size()));
            ::close(other);
        }
        if (plan.short_after >= 0) {
            // The min keeps a cut longer than the record from reading past it, and the test above
            // keeps the -1 for no cut from turning into a huge size.
            return ::write(fd, bytes, std::min<std::size_t>(count, plan.short_after));
        }
        return ::write(fd, bytes, count);
    }
    errno = ENOSPC;
    return -1;
}

// The bytes are already in the file when this fails, so the record can be read back unless the
// append takes it out or marks it.
int stand_in_fsync(int fd) {
    if (plan.fsync_fails) {
        errno = EIO;
        return -1;
    }
    return ::fsync(fd);
}

// Takes back a failed append. The cases expect this only under a lock: without one, another
// player's record may stand behind the old end and would be cut off too.
int stand_in_ftruncate(int fd, off_t length) {
    if (plan.truncate_fails) {
        errno = EIO;
        return -1;
    }
    return ::ftruncate(fd, length);
}

// Used to mark a piece in place when it cannot be cut off. If this fails as well, the piece stays
// as it was written.
ssize_t stand_in_pwrite(int fd, const void* bytes, std::size_t count, off_t offset) {
    if (plan.pwrite_fails) {
        errno = EIO;
        return -1;
    }
    return ::pwrite(fd, bytes, count, offset);
}

// Filled by position, so the order must follow the members of FileCalls.
const FileCalls stand_in{stand_in_flock, stand_in_write, stand_in_fsync, stand_in_ftruncate,
                         stand_in_pwrite};

// Returns a count and not a yes or no, so a record written twice shows up as 2.
std::size_t records_of(const HistoryRecords& records, std::string_view name) {
    std::size_t count = 0;
    for (const auto& record : records) {
        count += record.name == name ? 1 : 0;
    }
    return count;
}

TEST(AppendFaults, WithOrWithoutLocksToldAndKeptAgreeAndNoOtherRecordIsLost) {
    // Each plan names only what differs from a healthy disk, in the order the fields are declared,
    // as designated initializers require.
    const struct {
        const char* what;
        Plan plan;
        // Unconfirmed is for a failure that leaves something readable as a record. Cut at 23
        // bytes, Bo's line ends in 2,1,5 and reads as a score of 5; cut at 3 it is only the
        // opening quote and the name, which is no record, so that is WriteFailed.
        AppendStatus status;
        bool piece_left;
    } cases[] = {
        {"locks, all well", {}, AppendStatus::Recorded, false},
        {"no locks, all well", {.locks = false}, AppendStatus::Recorded, false},
        {"locks, short write", {.short_after = 11}, AppendStatus::WriteFailed, false},
        {"no locks, short write after another's record",
         {.locks = false, .short_after = 11, .other_first = true},
         AppendStatus::WriteFailed,
         true},
        {"no locks, short write cutting the score",
         {.locks = false, .short_after = 23, .other_first = true},
         AppendStatus::WriteFailed,
         true},
        {"locks, sync fails", {.fsync_fails = true}, AppendStatus::WriteFailed, false},
        {"no locks, sync fails after another's record",
         {.locks = false, .other_first = true, .fsync_fails = true},
         AppendStatus::WriteFailed,
         true},
        {"locks, sync and truncate fail",
         {.fsync_fails = true, .truncate_fails = true},
         AppendStatus::WriteFailed,
         true},
        {"locks, sync, truncate and the mark fail",
         {.fsync_fails = true, .truncate_fails = true, .pwrite_fails = true},
         AppendStatus::Unconfirmed,
         false},
        {"no locks, sync and the mark fail",
         {.locks = false, .fsync_fails = true, .pwrite_fails = true},
         AppendStatus::Unconfirmed,
         false},
        {"no locks, short write cutting the score, the mark fails",
         {.locks = false, .short_after = 23, .pwrite_fails = true},
         AppendStatus::Unconfirmed,
         false},
        {"no locks, short write in the name, the mark fails",
         {.locks = false, .short_after = 3, .pwrite_fails = true},
         AppendStatus::WriteFailed,
         false},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        folder.write("tallaroo.txt", ann);
        plan = c.plan;
        const HistoryAccess access{std::chrono::milliseconds(100), true, &stand_in};
        const AppendResult result = append_record("Bo", 2, 1, 50, today, "tallaroo.txt", access);
        EXPECT_EQ(result.status, c.status) << c.what;
        EXPECT_EQ(result.piece_left, c.piece_left) << c.what;
        const HistoryRecords records = read_records();
        // The central check: what is read back must match what the result claims. An unconfirmed
        // record counts as recorded, because the file does show it.
        EXPECT_EQ(records_of(records, "Bo"), result.recorded() ? 1u : 0u) << c.what;
        EXPECT_EQ(records_of(records, "Ann"), 1u) << c.what;
        EXPECT_EQ(records_of(records, "Cy"), c.plan.other_first ? 1u : 0u) << c.what;
        const std::string message = not_recorded_message(result);
        // Holds in both directions: the words must appear when the record does not count and must
        // be absent when it does.
        EXPECT_EQ(message.find("not saved") != std::string::npos, !result.recorded()) << c.what;

        // The next game is whole, and nothing is glued to it.
        plan = {};
        ASSERT_TRUE(append_record("Di", 1, 0, 40, today));
        const HistoryRecords after = read_records();
        EXPECT_EQ(after.back().name, "Di") << c.what;
        // Exactly one more record. A leftover such as an opening quote with Bo has no line end, so
        // the next append must start a new line or Di would be lost in it.
        EXPECT_EQ(after.size(), records.size() + 1) << c.what;
        std::printf("%-55s: %s%s, %zu records of Bo\n", c.what,
                    result.recorded() ? "told saved" : "told not saved",
                    result.piece_left ? " (marked piece left)" : "", records_of(after, "Bo"));
    }
}

TEST(HistorySetAside, KeepsEveryByteBesideANewHistoryAndNeverReplacesAnEarlierOne) {
    TempFolder folder;
    for (int n = 1; n <= 3; ++n) {
        // The number makes each round's bytes different, so a mixed-up or replaced file would be
        // noticed. It also leaves a last line that is no record, which must be kept too.
        const std::string before = ann + std::to_string(n);
        folder.write("tallaroo.txt", before);
        const HistorySetAside result = set_history_aside(today);
        ASSERT_TRUE(result.ok) << n;
        // The first file of the day has no number and the next ones get -2 and -3, so nothing set
        // aside earlier is replaced.
        const std::string expected = n == 1
                                         ? "tallaroo-full-20261220.txt"
                                         : "tallaroo-full-20261220-" + std::to_string(n) + ".txt";
        EXPECT_EQ(result.old_file, expected);
        EXPECT_EQ(folder.read(expected), before);
        EXPECT_EQ(folder.read("tallaroo.txt"), "");
    }
    // The folder does not exist, so the failure must come back in ok.
    EXPECT_FALSE(set_history_aside(today, "missing/tallaroo.txt").ok);
}

TEST(AppendFaults, AnAppendPastTheReadLimitIsRefusedAndTheFileIsLeftAlone) {
    TempFolder folder;
    folder.write("tallaroo.txt", ann);
    // Sparse, so it ends without a line end: the record comes with its CR LF in front.
    std::filesystem::resize_file(folder.path() / "tallaroo.txt",
                                 history_size_limit - bo.size() - 2);
    EXPECT_EQ(append_record("Bo", 2, 1, 50, today).status, AppendStatus::Recorded);
    // The file was sized 28 bytes short of the limit: 2 for the CR LF in front and 26 for the
    // record fill it exactly, so the limit itself is still allowed.
    EXPECT_EQ(std::filesystem::file_size(folder.path() / "tallaroo.txt"), history_size_limit);
    EXPECT_TRUE(history_is_full());
    // The refusal is Full and not WriteFailed, and the unchanged size below shows that not even a
    // piece was written.
    EXPECT_EQ(append_record("Bo", 2, 1, 50, today).status, AppendStatus::Full);
    EXPECT_EQ(std::filesystem::file_size(folder.path() / "tallaroo.txt"), history_size_limit);
    EXPECT_EQ(read_records().status(), FileStatus::Ok) << "what was saved can be read back";
}

} // namespace
} // namespace tallaroo
