// A teacher's rename and removal of a pupil's records: the rest of the file byte for byte,
// a backup first, nothing lost to a pupil who saves a game meanwhile, and no rewrite of a file
// that is not understood whole.
#include "scores/HistoryRewrite.h"

#include "platform/Clock.h"
#include "scores/ScoreHistory.h"
#include "support/TempFolder.h"

#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tallaroo {
namespace {

using testing::TempFolder;
namespace fs = std::filesystem;

// The fixed date makes the backup names predictable: 2026, 12, 20 becomes the ending .bak-20261220
// that the tests look for.
const Date today{2026, 12, 20};

// Odd but readable lines (blanks, LF only, leading zeros) must come back untouched.
const std::string history = "\"Ada\",\"11-02-2026\",1,0,80\r\n"
                            "\"ada\",\"11-03-2026\",2,0,95\r\n"
                            " \"Bo\", \"11-03-2026\", 3, 0, 007\n"
                            "\r\n"
                            "\"Cy\",\"11-04-2026\",-1,2,45\r\n"
                            "\"ada\",\"11-05-2026\",2,0,101";

// The comparison is exact, so "ada" is renamed while "Ada" is kept. On the history above this
// touches two of its five records, the second and the last.
NameChange rename_ada(std::string_view name) {
    return name == "ada" ? NameChange::rename_to("Ada") : NameChange::keep();
}

// The history is named without a folder throughout, which works because a TempFolder is the
// current directory while it lives. Each expected text is written out in full, so a changed blank,
// line end or leading zero fails the comparison just as a wrong name does.
TEST(HistoryRewrite, RenamesOrRemovesOnlyThoseRecordsAndKeepsADatedBackupFirst) {
    const struct {
        const char* what;
        std::function<NameChange(std::string_view)> change;
        std::string after;
        // Counts the records renamed or removed, not the records in the file: merging ada gives 2,
        // although three records then carry the name Ada.
        std::size_t changed;
    } cases[] = {
        {"merge ada into Ada", rename_ada,
         "\"Ada\",\"11-02-2026\",1,0,80\r\n"
         "\"Ada\",\"11-03-2026\",2,0,95\r\n"
         " \"Bo\", \"11-03-2026\", 3, 0, 007\n"
         "\r\n"
         "\"Cy\",\"11-04-2026\",-1,2,45\r\n"
         "\"Ada\",\"11-05-2026\",2,0,101",
         2},
        {"remove Cy",
         [](std::string_view n) { return n == "Cy" ? NameChange::remove() : NameChange::keep(); },
         "\"Ada\",\"11-02-2026\",1,0,80\r\n"
         "\"ada\",\"11-03-2026\",2,0,95\r\n"
         " \"Bo\", \"11-03-2026\", 3, 0, 007\n"
         "\r\n"
         "\"ada\",\"11-05-2026\",2,0,101",
         1},
        {"rename Bo with blanks around",
         [](std::string_view n) {
             // The callback sees the bare name, without its quotes or the blanks around the field.
             // The new name must therefore land between the old quotes, with the blank before them
             // still there.
             return n == "Bo" ? NameChange::rename_to("Bo Li") : NameChange::keep();
         },
         "\"Ada\",\"11-02-2026\",1,0,80\r\n"
         "\"ada\",\"11-03-2026\",2,0,95\r\n"
         " \"Bo Li\", \"11-03-2026\", 3, 0, 007\n"
         "\r\n"
         "\"Cy\",\"11-04-2026\",-1,2,45\r\n"
         "\"ada\",\"11-05-2026\",2,0,101",
         1},
    };
    // Each case needs a new folder, since a backup left by the case before would give this one a
    // numbered name.
    for (const auto& c : cases) {
        TempFolder folder;
        folder.write("tallaroo.txt", history);
        ::chmod("tallaroo.txt", 0664);
        const RewriteResult result = rewrite_history("tallaroo.txt", c.change, today);
        // Stops here on failure, because the checks below read a backup that only a finished
        // rewrite is sure to have made.
        ASSERT_TRUE(result.rewritten())
            << c.what << rewrite_failure_message(result, "tallaroo.txt");
        EXPECT_EQ(result.changed, c.changed) << c.what;
        EXPECT_EQ(folder.read("tallaroo.txt"), c.after) << c.what;
        EXPECT_EQ(fs::path(result.backup_file).filename(), "tallaroo.txt.bak-20261220") << c.what;
        EXPECT_EQ(folder.read("tallaroo.txt.bak-20261220"), history) << c.what;
        // Group write is the bit at stake: a file newly created under the common umask of 022
        // would have 0644 at most, and classmates in the group could no longer save. The mask
        // leaves out the set-id and sticky bits.
        EXPECT_EQ(fs::status("tallaroo.txt").permissions() & fs::perms::all, fs::perms(0664))
            << c.what;
        // Nothing else is left in the folder: no temporary file.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 2)
            << c.what;
    }
}

TEST(HistoryRewrite, ASecondRewriteOnTheSameDayKeepsTheFirstBackup) {
    TempFolder folder;
    folder.write("tallaroo.txt", history);
    ASSERT_TRUE(rewrite_history("tallaroo.txt", rename_ada, today).rewritten());
    // The state between the two rewrites, which is neither the first history nor the final one, so
    // the second backup can be told from a copy of either.
    const std::string after_first = folder.read("tallaroo.txt");
    const RewriteResult second = rewrite_history(
        "tallaroo.txt",
        [](std::string_view n) { return n == "Bo" ? NameChange::remove() : NameChange::keep(); },
        today);
    ASSERT_TRUE(second.rewritten());
    // The first backup of a day has no number, so numbering starts at 2.
    EXPECT_EQ(fs::path(second.backup_file).filename(), "tallaroo.txt.bak-20261220-2");
    EXPECT_EQ(folder.read("tallaroo.txt.bak-20261220"), history);
    EXPECT_EQ(folder.read("tallaroo.txt.bak-20261220-2"), after_first);
}

TEST(HistoryRewrite, LeavesTheFileAsItWasWhenItCannotOrNeedNotRewrite) {
    // The first two cases use rename_ada, which has two records to change in these bytes. The
    // refusal must therefore come from the added line, not from a lack of work. As the history
    // ends without a line end, that line brings its own CR LF in front.
    const struct {
        const char* what;
        std::string bytes;
        // The last case answers with a rename for every record, but to the same name. Such an
        // answer counts as no change, just like keep, so no backup is made for it.
        std::function<NameChange(std::string_view)> change;
        RewriteStatus status;
        // A part of the message a teacher would see, enough to tell the reasons apart without
        // fixing the whole wording.
        const char* told;
    } cases[] = {
        {"a damaged line", history + "\r\n\"Dee\",\"99-99-2026\",1,0,5\r\n", rename_ada,
         RewriteStatus::Unreadable, "1 line of it could not be read"},
        {"a record of a level the game does not have", history + "\r\n\"Dee\",\"09-01-2026\",9,0,5",
         rename_ada, RewriteStatus::Unreadable,
         "1 record in it has a level or subject the game does not have, and Tallaroo never"},
        {"a name the file cannot store", history,
         [](std::string_view) { return NameChange::rename_to("A\"da"); },
         RewriteStatus::NameRefused, "cannot store"},
        {"an empty new name", history, [](std::string_view) { return NameChange::rename_to(""); },
         RewriteStatus::NameRefused, "is empty"},
        {"no record of that name", history,
         [](std::string_view n) { return n == "Zed" ? NameChange::remove() : NameChange::keep(); },
         RewriteStatus::NothingToChange, "no game in it"},
        {"renamed to the name it has", history,
         [](std::string_view n) { return NameChange::rename_to(std::string(n)); },
         RewriteStatus::NothingToChange, "no game in it"},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        folder.write("tallaroo.txt", c.bytes);
        const RewriteResult result = rewrite_history("tallaroo.txt", c.change, today);
        EXPECT_EQ(result.status, c.status) << c.what;
        EXPECT_NE(rewrite_failure_message(result, "tallaroo.txt").find(c.told), std::string::npos)
            << c.what << ": " << rewrite_failure_message(result, "tallaroo.txt");
        EXPECT_EQ(folder.read("tallaroo.txt"), c.bytes) << c.what;
        // A backup appears only when a rewrite goes ahead, so a refusal leaves no stray copies in
        // the folder.
        EXPECT_FALSE(fs::exists("tallaroo.txt.bak-20261220")) << c.what;
    }
}

TEST(HistoryRewrite, RefusesWhatIsNotAPlainFileOfItsOwn) {
    {
        TempFolder folder;
        const RewriteResult result = rewrite_history("tallaroo.txt", rename_ada, today);
        EXPECT_EQ(result.status, RewriteStatus::CannotRead);
        EXPECT_EQ(result.read_status, FileStatus::Missing);
    }
    {
        TempFolder folder;
        // Opening a pipe for reading normally waits for a writer, and none ever comes here. A
        // rewrite that opened it that way would hang instead of reporting NotRegular.
        ASSERT_EQ(::mkfifo("tallaroo.txt", 0644), 0);
        const RewriteResult result = rewrite_history("tallaroo.txt", rename_ada, today);
        EXPECT_EQ(result.status, RewriteStatus::CannotRead);
        EXPECT_EQ(result.read_status, FileStatus::NotRegular);
    }
    {
        TempFolder folder;
        folder.write("tallaroo.txt", history);
        // Putting a new file under one name would leave the other name with the old records, so a
        // file with two names is refused.
        fs::create_hard_link("tallaroo.txt", "other-name.txt");
        EXPECT_EQ(rewrite_history("tallaroo.txt", rename_ada, today).status,
                  RewriteStatus::HardLinked);
        EXPECT_EQ(folder.read("tallaroo.txt"), history);
    }
    {
        TempFolder folder;
        folder.write("tallaroo.txt", history);
        const int holder = ::open("tallaroo.txt", O_RDWR);
        // A shared lock is enough to stop the rewrite, which shows that it needs the file to
        // itself and not just a reader's lock. It works within one process because flock locks
        // belong to each separate open, not to the process.
        ASSERT_EQ(::flock(holder, LOCK_SH), 0);
        // With a wait of zero the rewrite gives up at once, so the test does not have to sit out a
        // timeout.
        const RewriteResult result = rewrite_history("tallaroo.txt", rename_ada, today,
                                                     {std::chrono::milliseconds(0), false});
        EXPECT_EQ(result.status, RewriteStatus::Locked);
        EXPECT_EQ(folder.read("tallaroo.txt"), history);
        ::close(holder);
    }
}

TEST(HistoryRewrite, RefusesALinkAnotherUserPutInTheHistorysPlace) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "giving a link to another user needs root";
    }
    TempFolder folder;
    folder.write("elsewhere.txt", history);
    fs::create_symlink("elsewhere.txt", "tallaroo.txt");
    // lchown changes the owner of the link itself; chown would follow it and give away
    // elsewhere.txt instead. The number only has to differ from root's own id.
    ASSERT_EQ(::lchown("tallaroo.txt", 54321, 54321), 0);
    const RewriteResult result = rewrite_history("tallaroo.txt", rename_ada, today);
    EXPECT_EQ(result.status, RewriteStatus::Untrusted);
    EXPECT_NE(rewrite_failure_message(result, "tallaroo.txt").find("another user"),
              std::string::npos);
    EXPECT_EQ(folder.read("elsewhere.txt"), history);
    // A backup would stand beside the file the link leads to, so that is where its absence is
    // checked.
    EXPECT_FALSE(fs::exists("elsewhere.txt.bak-20261220"));
}

TEST(HistoryRewrite, RewritesWhereALinkToAClassFolderLeadsAndKeepsTheLink) {
    TempFolder folder;
    fs::create_directory("class");
    folder.write("class/tallaroo.txt", history);
    fs::create_symlink("class/tallaroo.txt", "tallaroo.txt");
    const RewriteResult result = rewrite_history("tallaroo.txt", rename_ada, today);
    ASSERT_TRUE(result.rewritten());
    EXPECT_TRUE(fs::is_symlink("tallaroo.txt"));
    // Read through the link: five records, as the blank line in the history is not one.
    EXPECT_EQ(read_records("tallaroo.txt").size(), 5u);
    EXPECT_EQ(folder.read("class/tallaroo.txt.bak-20261220"), history);
    for (const auto& record : read_records("tallaroo.txt")) {
        EXPECT_NE(record.name, "ada");
    }
}

TEST(HistoryRewrite, PupilsSavingGamesMeanwhileLoseNothing) {
    TempFolder folder;
    folder.write("tallaroo.txt", history);
    constexpr int processes = 4;
    constexpr int appends = 300;
    const HistoryAccess access{std::chrono::milliseconds(10000), false};
    std::vector<pid_t> children;
    for (int p = 0; p < processes; ++p) {
        const pid_t pid = ::fork();
        // The child leaves through _exit, so it never runs the destructor of its copy of the
        // folder or goes on into the rest of the test.
        if (pid == 0) {
            const std::string name = "Pupil " + std::to_string(p);
            int failed = 0;
            for (int i = 0; i < appends; ++i) {
                // The score doubles as a sequence number, 0 to 299 for each pupil, which lets the
                // check at the end find a missing, repeated or misplaced game.
                failed += append_record(name, 1, 0, i, today, "tallaroo.txt", access) ? 0 : 1;
            }
            ::_exit(failed == 0 ? 0 : 1);
        }
        children.push_back(pid);
    }
    // Rename ada back and forth while the pupils save, and finally remove Cy.
    int rewrites = 0;
    // Every round has something to rename: round 0 turns the two ada records into Ada, and from
    // then on all three records change their name together. Without this alternation the second
    // round would end as NothingToChange and fail the assertion.
    for (int round = 0; round < 30; ++round) {
        const std::string from = round % 2 == 0 ? "ada" : "Ada";
        const std::string to = round % 2 == 0 ? "Ada" : "ada";
        const RewriteResult result = rewrite_history(
            "tallaroo.txt",
            [&](std::string_view n) {
                return n == from ? NameChange::rename_to(to) : NameChange::keep();
            },
            today, access);
        ASSERT_TRUE(result.rewritten()) << rewrite_failure_message(result, "tallaroo.txt");
        ++rewrites;
    }
    ASSERT_TRUE(rewrite_history(
                    "tallaroo.txt",
                    [](std::string_view n) {
                        return n == "Cy" ? NameChange::remove() : NameChange::keep();
                    },
                    today, access)
                    .rewritten());
    for (const pid_t pid : children) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        // Exit code 0 means every append of that child reported success, so each of its games must
        // be found below.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // Read only after all children have ended, so the counts are final.
    const auto records = read_records();
    EXPECT_EQ(records.unread_count(), 0u);
    std::vector<int> next(processes, 0);
    int others = 0;
    for (const auto& record : records) {
        if (record.name.starts_with("Pupil ")) {
            const int p = std::stoi(std::string(record.name.substr(6)));
            // The next score expected from this pupil. A gap, a repeat or a swap within one
            // pupil's games fails here, while games of different pupils may mix freely.
            ASSERT_EQ(record.score, next[p]) << record.name;
            ++next[p];
        } else {
            ++others;
            EXPECT_NE(record.name, "Cy");
        }
    }
    // Catches what the order check cannot see: games missing from the end of a pupil's series.
    EXPECT_EQ(next, std::vector<int>(processes, appends));
    EXPECT_EQ(others, 4); // Ada's three games and Bo's one
    // The first backup holds the history as it was, and perhaps some games saved before it.
    EXPECT_TRUE(folder.read("tallaroo.txt.bak-20261220").starts_with(history.substr(0, 100)));
    // Thirty rounds and the removal of Cy make 31 rewrites and as many backups. The first has no
    // number, so the last ends in -31.
    EXPECT_TRUE(fs::exists("tallaroo.txt.bak-20261220-" + std::to_string(rewrites + 1)));
}

} // namespace
} // namespace tallaroo
