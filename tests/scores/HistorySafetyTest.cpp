// The score history under the faults families really meet: a last line without its line
// end, a full disk, a folder or a locked file in its place, several pupils appending at
// once, and a process killed in the middle of an append.
#include "platform/Clock.h"
#include "scores/ScoreHistory.h"
#include "support/FileAccessRules.h"
#include "support/TempFolder.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tallaroo {
namespace {

using testing::TempFolder;

const Date today{2026, 12, 20};
const std::string ann = "\"Ann\",\"11-02-2000\",3,0,87";
const std::string bo_line = "\"Bo\",\"12-20-2026\",2,1,50\r\n";

// Runs body in a child process and gives its exit code; the child's limits and signals do
// not touch the test process.
template <typename Body> int in_child(Body body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(AppendRecord, PutsTheMissingLineEndInFrontSoEveryOldRecordSurvives) {
    const struct {
        const char* what;
        std::string before;
        std::string after;
        std::size_t records;
    } cases[] = {
        {"last record without CR LF", ann, ann + "\r\n" + bo_line, 2},
        {"last record ending in CR only", ann + "\r", ann + "\r\n" + bo_line, 2},
        {"last record ending in LF only", ann + "\n", ann + "\n" + bo_line, 2},
        {"a torn record at the end", ann + "\r\n\"Cy\",\"11-0",
         ann + "\r\n\"Cy\",\"11-0\r\n" + bo_line, 2},
        {"whole records", ann + "\r\n", ann + "\r\n" + bo_line, 2},
        {"an empty file", "", bo_line, 1},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        folder.write("tallaroo.txt", c.before);
        ASSERT_TRUE(append_record("Bo", 2, 1, 50, today)) << c.what;
        EXPECT_EQ(folder.read("tallaroo.txt"), c.after) << c.what;
        const auto records = read_records();
        ASSERT_EQ(records.size(), c.records) << c.what;
        EXPECT_EQ(records.back().name, "Bo") << c.what;
        EXPECT_EQ(records.front().name, c.records == 2 ? "Ann" : "Bo") << c.what;
    }
}

TEST(AppendRecord, AFullDiskLeavesTheFileAsItWasAndTheNextGameIsWhole) {
    TempFolder folder;
    folder.write("tallaroo.txt", ann + "\r\n");
    const auto size = std::filesystem::file_size(folder.path() / "tallaroo.txt");
    // The child's disk takes 11 more bytes of the record, then refuses.
    const int code = in_child([size] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{size + 11, size + 11};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const AppendResult result = append_record("Bo", 2, 1, 50, today);
        return result.status == AppendStatus::WriteFailed && result.error == EFBIG ? 0 : 1;
    });
    ASSERT_EQ(code, 0);
    EXPECT_EQ(folder.read("tallaroo.txt"), ann + "\r\n");

    ASSERT_TRUE(append_record("Bo", 2, 1, 50, today));
    EXPECT_EQ(folder.read("tallaroo.txt"), ann + "\r\n" + bo_line);
}

TEST(AppendRecord, SaysWhyAGameWasNotRecorded) {
    TempFolder folder;
    std::filesystem::create_directory(folder.path() / "tallaroo.txt");
    const AppendResult folder_result = append_record("Bo", 2, 1, 50, today);
    EXPECT_EQ(folder_result.status, AppendStatus::NotAFile);
    EXPECT_EQ(append_record("Bo", 2, 1, 50, today, "no-such-folder/tallaroo.txt").status,
              AppendStatus::CannotOpen);
    EXPECT_EQ(append_record("Tab\there", 2, 1, 50, today, "t.txt").status,
              AppendStatus::NameRefused);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "t.txt"));

    {
        const testing::FileAccessRules rules;
        folder.write("readonly.txt", ann + "\r\n");
        std::filesystem::permissions(folder.path() / "readonly.txt",
                                     std::filesystem::perms::owner_read);
        const AppendResult result = append_record("Bo", 2, 1, 50, today, "readonly.txt");
        EXPECT_EQ(result.status, AppendStatus::CannotOpen);
        EXPECT_EQ(result.error, EACCES);
        const std::string text = not_recorded_message(result, "readonly.txt");
        EXPECT_NE(text.find("Your score was not saved."), std::string::npos) << text;
        EXPECT_NE(text.find("readonly.txt"), std::string::npos) << text;
        EXPECT_NE(text.find("Permission denied"), std::string::npos) << text;
    }
    EXPECT_EQ(folder.read("readonly.txt"), ann + "\r\n");
    const std::string text = not_recorded_message(folder_result);
    EXPECT_NE(text.find("tallaroo.txt: a folder"), std::string::npos) << text;
}

TEST(HistoryLock, AnAppendOrAReadWaitsForTheLockAndGivesUpClearly) {
    TempFolder folder;
    folder.write("tallaroo.txt", ann + "\r\n");
    const int holder = ::open("tallaroo.txt", O_RDWR);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    const HistoryAccess impatient{std::chrono::milliseconds(0), false};

    const AppendResult result = append_record("Bo", 2, 1, 50, today, "tallaroo.txt", impatient);
    EXPECT_EQ(result.status, AppendStatus::Locked);
    EXPECT_NE(not_recorded_message(result).find("another player"), std::string::npos);
    const auto records = read_records("tallaroo.txt", impatient);
    EXPECT_EQ(records.status(), FileStatus::Locked);
    EXPECT_TRUE(records.empty());

    ::flock(holder, LOCK_UN);
    EXPECT_TRUE(append_record("Bo", 2, 1, 50, today, "tallaroo.txt", impatient));
    EXPECT_EQ(read_records("tallaroo.txt", impatient).size(), 2u);
    ::close(holder);
}

TEST(HistoryLock, SixteenProcessesAppendingAThousandRecordsEachLoseNothing) {
    TempFolder folder;
    constexpr int processes = 16;
    constexpr int appends = 1000;
    // The lock is under test here, not the disk: records are not synced one by one.
    const HistoryAccess access{std::chrono::milliseconds(10000), false};
    std::vector<pid_t> children;
    for (int p = 0; p < processes; ++p) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            const std::string name = "Pupil " + std::to_string(p);
            int failed = 0;
            for (int i = 0; i < appends; ++i) {
                failed +=
                    append_record(name, 1 + p % 7, p % 8, i, today, "tallaroo.txt", access) ? 0 : 1;
            }
            ::_exit(failed == 0 ? 0 : 1);
        }
        children.push_back(pid);
    }
    for (const pid_t pid : children) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const std::string bytes = folder.read("tallaroo.txt");
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), processes * appends);
    const auto records = read_records();
    ASSERT_EQ(records.size(), static_cast<std::size_t>(processes * appends));
    std::vector<int> next(processes, 0);
    for (const auto& record : records) {
        const int p = std::stoi(std::string(record.name.substr(6)));
        ASSERT_EQ(record.score, next[p]) << record.name; // each pupil's games in order, none lost
        ++next[p];
    }
}

// A power cut, or a crash, at a random moment of an append: a child appends records in a
// loop and reports each acknowledged one; it is killed after a random number of them.
struct KillRun {
    std::mt19937 random{20261220};
    int next_sequence = 0;
    std::size_t scan_from = 0; // start of the last line already looked at
    bool last_line_torn = false;
    int kills = 0;
    int acknowledged = 0;
    int lost_acknowledged = 0;
    int torn = 0;          // damaged lines: at most the record being written at each kill
    int damaged_later = 0; // a line damaged after its round was over: must never happen
    int glued = 0;         // two records on one line: must never happen
};

volatile int spin_sink = 0;

int count_of(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++n;
    }
    return n;
}

void kill_round(KillRun& run) {
    int acks[2];
    ASSERT_EQ(::pipe(acks), 0);
    const int first = run.next_sequence;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(acks[0]);
        for (int sequence = first;; ++sequence) {
            if (append_record("Seq " + std::to_string(sequence), 1, 0, sequence % 30000, today)) {
                if (::write(acks[1], &sequence, sizeof sequence) != sizeof sequence) {
                    ::_exit(1);
                }
            }
        }
    }
    ::close(acks[1]);
    const int wanted = std::uniform_int_distribution<int>(0, 12)(run.random);
    int last_acknowledged = first - 1;
    for (int got = 0; got < wanted; ++got) {
        int sequence = 0;
        ASSERT_EQ(::read(acks[0], &sequence, sizeof sequence),
                  static_cast<ssize_t>(sizeof sequence));
        last_acknowledged = sequence;
    }
    // Somewhere inside the next append or two.
    const int spin = std::uniform_int_distribution<int>(0, 300000)(run.random);
    for (int i = 0; i < spin; ++i) {
        spin_sink = i;
    }
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(acks[0]);
    ++run.kills;
    run.acknowledged += last_acknowledged - first + 1;

    // What a reader sees now, from the last line of the round before on.
    std::ifstream in("tallaroo.txt", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int> present;
    std::size_t start = run.scan_from;
    bool last_torn = false;
    while (start < bytes.size()) {
        auto end = bytes.find('\n', start);
        const bool unfinished = end == std::string::npos;
        end = unfinished ? bytes.size() : end;
        const std::string line = bytes.substr(start, end - start);
        const auto records = parse_records(line);
        run.glued += count_of(line, "\"Seq ") > 1 ? 1 : 0;
        const bool whole = !unfinished && records.size() == 1 && line.back() == '\r';
        last_torn = !whole && unfinished;
        if (whole) {
            present.push_back(std::stoi(std::string(records[0].name.substr(4))));
        } else if (start == run.scan_from && run.last_line_torn) {
            // Torn at the kill before, and counted there; it stays apart from what followed.
        } else if (unfinished) {
            ++run.torn;
        } else {
            ++run.damaged_later;
        }
        run.scan_from = start;
        start = end + 1;
    }
    run.last_line_torn = last_torn;
    for (int s = first; s <= last_acknowledged; ++s) {
        if (std::find(present.begin(), present.end(), s) == present.end()) {
            ++run.lost_acknowledged;
        }
    }
    for (const int s : present) {
        run.next_sequence = std::max(run.next_sequence, s + 1);
    }
}

TEST(PowerCut, AKilledAppendLosesNoAcknowledgedRecordAndNothingIsGluedToTheNext) {
    TempFolder folder;
    int rounds = 60;
    if (const char* wanted = std::getenv("TALLAROO_KILL_ROUNDS")) {
        rounds = std::max(1, std::atoi(wanted));
    }
    KillRun run;
    for (int round = 0; round < rounds; ++round) {
        kill_round(run);
        if (::testing::Test::HasFatalFailure()) {
            return;
        }
    }
    // The append after the last kill keeps every record before it.
    const auto before = read_records().size();
    ASSERT_TRUE(append_record("After", 1, 0, 1, today));
    const auto after = read_records();
    EXPECT_EQ(after.size(), before + 1);
    EXPECT_EQ(after.back().name, "After");

    std::printf("kills %d, acknowledged %d, acknowledged lost %d, torn %d, damaged later %d, "
                "glued %d, records read %zu\n",
                run.kills, run.acknowledged, run.lost_acknowledged, run.torn, run.damaged_later,
                run.glued, after.size());
    EXPECT_EQ(run.lost_acknowledged, 0);
    EXPECT_EQ(run.damaged_later, 0);
    EXPECT_EQ(run.glued, 0);
    EXPECT_LE(run.torn, run.kills);
}

} // namespace
} // namespace tallaroo
