/*
 * Checks the "more time" setting that each player has as one line in a shared text file: a
 * caption, a tab, the name and CR LF. The first two tests work on text alone, where with_more_time
 * returns the changed text and more_time_in looks a player up. The others go through
 * write_more_time and read_more_time on a real file in a TempFolder, covering odd files in its
 * place, players saving at once and a folder that refuses writes. Throughout, a setting that
 * cannot be found or understood reads as Off.
 */
#include "scores/PlayerSettings.h"

#include "support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace tallaroo {
namespace {

using testing::TempFolder;
namespace fs = std::filesystem;

// Names are compared with their case. A second setting for a name replaces its line in place, so
// Ann Lee stays first, and Off is stored as a line of its own rather than by removing the player.
TEST(PlayerSettings, EachPlayerKeepsHisOwnMoreTime) {
    std::string text;
    text = with_more_time(text, "Ann Lee", MoreTime::Quadruple);
    text = with_more_time(text, "Bo", MoreTime::NoLimit);
    text = with_more_time(text, "ann lee", MoreTime::Double); // another player
    text = with_more_time(text, "Ann Lee", MoreTime::Off);
    EXPECT_EQ(text, "Off\tAnn Lee\r\nNo limit\tBo\r\nx2\tann lee\r\n");
    EXPECT_EQ(more_time_in(text, "Ann Lee"), MoreTime::Off);
    EXPECT_EQ(more_time_in(text, "Bo"), MoreTime::NoLimit);
    EXPECT_EQ(more_time_in(text, "ann lee"), MoreTime::Double);
    EXPECT_EQ(more_time_in(text, "Nobody"), MoreTime::Off);
}

TEST(PlayerSettings, DamagedLinesReadAsOffAndAreDroppedOnTheNextWrite) {
    const std::string damaged = "x4\tBo\nno tab here\r\nx9\tAl\r\n\tEmpty caption\r\nx2\tZed";
    EXPECT_EQ(more_time_in(damaged, "Bo"), MoreTime::Quadruple); // a bare LF ends a line too
    EXPECT_EQ(more_time_in(damaged, "Al"), MoreTime::Off);
    EXPECT_EQ(more_time_in(damaged, "Zed"), MoreTime::Double);
    // Only the line without a tab is dropped. Al's unknown caption x9 and the empty caption read
    // as Off yet stay as they are, while Bo's bare LF and Zed's missing line end both become CR
    // LF.
    EXPECT_EQ(with_more_time(damaged, "Bo", MoreTime::Double),
              "x2\tBo\r\nx9\tAl\r\n\tEmpty caption\r\nx2\tZed\r\n");
}

TEST(PlayerSettings, WritesAndReadsBackInThePlayFolder) {
    TempFolder folder;
    // No file exists yet, and that reads as Off rather than as an error.
    EXPECT_EQ(read_more_time("Bo"), MoreTime::Off);
    ASSERT_TRUE(write_more_time("Bo", MoreTime::Quadruple));
    ASSERT_TRUE(write_more_time("Al", MoreTime::Double));
    EXPECT_EQ(read_more_time("Bo"), MoreTime::Quadruple);
    EXPECT_EQ(read_more_time("Al"), MoreTime::Double);
    EXPECT_EQ(folder.read(player_settings_file_name), "x4\tBo\r\nx2\tAl\r\n");
    // Nothing is left beside it.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.path())) {
        ++files;
    }
    EXPECT_EQ(files, 1);
}

TEST(PlayerSettings, AFileThatIsNoSettingsFileReadsAsOffAndIsReplacedNotWrittenThrough) {
    const std::string name = player_settings_file_name;
    const struct {
        const char* what;
        // Returns void because ASSERT macros may only be used in such functions; a failed one
        // leaves just the lambda, not the test.
        void (*place)(const TempFolder&, const std::string&);
    } cases[] = {
        {"a pipe",
         [](const TempFolder& f, const std::string& n) {
             ASSERT_EQ(::mkfifo((f.path() / n).c_str(), 0644), 0);
         }},
        {"a huge file",
         [](const TempFolder& f, const std::string& n) {
             // One byte over the limit, the smallest size that must be refused.
             f.write(n, std::string(player_settings_size_limit + 1, 'x'));
         }},
        {"a link to another file",
         [](const TempFolder& f, const std::string& n) {
             f.write("victim.txt", "x4\tBo\r\n");
             fs::create_symlink(f.path() / "victim.txt", f.path() / n);
         }},
        {"binary garbage",
         [](const TempFolder& f, const std::string& n) {
             // The length is given because the bytes begin with a zero, where a plain C string
             // would end. Seven bytes reach up to the CR.
             f.write(n, std::string("\0\xff\x01\tBo\r\n", 7));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        c.place(folder, name);
        // Compared as a string, since == on two char pointers compares addresses. The link case is
        // left out because its target holds a valid setting for Bo.
        if (std::string(c.what) != "a link to another file") {
            EXPECT_EQ(read_more_time("Bo"), MoreTime::Off);
        }
        ASSERT_TRUE(write_more_time("Al", MoreTime::Double));
        // The link itself must give way to a plain file; writing through it would have changed
        // victim.txt, which is compared below.
        EXPECT_FALSE(fs::is_symlink(folder.path() / name));
        EXPECT_EQ(read_more_time("Al"), MoreTime::Double);
        if (fs::exists(folder.path() / "victim.txt")) {
            EXPECT_EQ(folder.read("victim.txt"), "x4\tBo\r\n");
        }
    }
}

// Pupils of one class sign in at the same time in a shared folder: each one's change is kept,
// none is lost to another's read, change and replace.
TEST(PlayerSettings, PlayersSavingAtOnceEachKeepTheirChange) {
    TempFolder folder;
    constexpr int players = 4;
    constexpr int saves = 40;
    auto name_of = [](int player, int save) {
        return "Pupil " + std::to_string(player) + "." + std::to_string(save);
    };
    std::vector<pid_t> children;
    for (int p = 0; p < players; ++p) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Each save adds a line of its own, so a save lost to another's replace stays lost.
            bool ok = true;
            for (int i = 0; i < saves; ++i) {
                // The write stands before && so that it still runs after an earlier save has
                // failed.
                ok = write_more_time(name_of(p, i), MoreTime::Double) && ok;
            }
            ::_exit(ok ? 0 : 1);
        }
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // All 4 times 40 names must be there, 160 lines in one file.
    const std::string text = folder.read(player_settings_file_name);
    for (int p = 0; p < players; ++p) {
        for (int i = 0; i < saves; ++i) {
            EXPECT_EQ(more_time_in(text, name_of(p, i)), MoreTime::Double) << name_of(p, i);
        }
    }
}

TEST(PlayerSettings, AFolderThatCannotBeWrittenIsToldAndLeavesTheOldSettings) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root writes everywhere";
    }
    TempFolder folder;
    ASSERT_TRUE(write_more_time("Bo", MoreTime::Quadruple));
    // The settings file itself stays writable; only creating, renaming or deleting entries in the
    // folder is barred. The save must fail rather than fall back to writing in place.
    fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(write_more_time("Bo", MoreTime::Off));
    // Reached even if the check above fails, as EXPECT does not return, so the folder's contents
    // can be deleted again.
    fs::permissions(folder.path(), fs::perms::owner_all);
    EXPECT_EQ(read_more_time("Bo"), MoreTime::Quadruple);
}

} // namespace
} // namespace tallaroo
