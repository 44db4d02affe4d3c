// A class folder as a school runs it: one group, a setgid folder, umask 002, and pupils who
// may each have replaced any file in it. Pupils are played by child processes that take a
// pupil's user and group ids (no accounts are needed), so these tests run as root.
#include "platform/Clock.h"
#include "scores/ScoreHistory.h"
#include "state/GameState.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tallaroo {
namespace {

using testing::TempFolder;
namespace fs = std::filesystem;

const Date today{2026, 12, 20};
constexpr gid_t class_group = 61000;
constexpr uid_t pupil1 = 61001;
constexpr uid_t pupil2 = 61002;
constexpr uid_t teacher = 61010;

// Runs body as the pupil, in the folder, under umask 002, and gives its exit code.
template <typename Body> int as_pupil(uid_t pupil, const fs::path& folder, Body body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        const gid_t groups[] = {class_group};
        if (::setgroups(1, groups) != 0 || ::setgid(class_group) != 0 || ::setuid(pupil) != 0 ||
            ::chdir(folder.c_str()) != 0) {
            ::_exit(100);
        }
        ::umask(002);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

int append_as(uid_t pupil, const fs::path& folder, const std::string& name) {
    return as_pupil(pupil, folder,
                    [&] { return static_cast<int>(append_record(name, 2, 1, 50, today).status); });
}

int read_status_as(uid_t pupil, const fs::path& folder) {
    return as_pupil(pupil, folder, [] { return static_cast<int>(read_records().status()); });
}

// A folder of the class: the teacher's, group class, setgid and group-writable.
struct ClassFolder : ::testing::Test {
    void SetUp() override {
        if (::geteuid() != 0) {
            GTEST_SKIP() << "pupils are played by switching user ids, which takes root";
        }
        fs::permissions(root.path(), fs::perms(0755));
        fs::create_directory(folder);
        ASSERT_EQ(::chown(folder.c_str(), teacher, class_group), 0);
        ASSERT_EQ(::chmod(folder.c_str(), 02775), 0);
    }
    std::string history() const { return (folder / history_file_name).string(); }
    std::size_t records() const {
        fs::current_path(folder);
        return read_records().size();
    }

    TempFolder root;
    fs::path folder = root.path() / "class";
};

// A history made 0644 whatever the umask let only its first pupil save.
TEST(SharedHistory, IsCreatedWithTheModeTheUmaskAllows) {
    const struct {
        mode_t umask;
        mode_t mode;
    } cases[] = {{022, 0644}, {002, 0664}, {077, 0600}, {0, 0666}};
    for (const auto& c : cases) {
        TempFolder folder;
        const mode_t before = ::umask(c.umask);
        const AppendResult result = append_record("Bo", 2, 1, 50, today);
        ::umask(before);
        ASSERT_TRUE(result);
        struct stat info {};
        ASSERT_EQ(::stat(history_file_name, &info), 0);
        EXPECT_EQ(info.st_mode & 0777, c.mode) << std::oct << c.umask;
    }
}

TEST_F(ClassFolder, TwoPupilsOfOneGroupBothSaveToOneHistory) {
    EXPECT_EQ(append_as(pupil1, folder, "Ann"), static_cast<int>(AppendStatus::Recorded));
    EXPECT_EQ(append_as(pupil2, folder, "Bo"), static_cast<int>(AppendStatus::Recorded));
    EXPECT_EQ(append_as(pupil1, folder, "Ann"), static_cast<int>(AppendStatus::Recorded));
    struct stat info {};
    ASSERT_EQ(::stat(history().c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, pupil1);
    EXPECT_EQ(info.st_gid, class_group) << "the setgid folder gives its group";
    EXPECT_EQ(info.st_mode & 0777, 0664u);
    EXPECT_EQ(records(), 3u);
    EXPECT_EQ(read_status_as(pupil2, folder), static_cast<int>(FileStatus::Ok));
}

TEST_F(ClassFolder, AnotherPupilsHistoryIsUsedWhenTheGroupMayWriteIt) {
    ASSERT_EQ(append_as(pupil1, folder, "Ann"), static_cast<int>(AppendStatus::Recorded));
    ASSERT_EQ(::chmod(history().c_str(), 0644), 0); // made under umask 022
    EXPECT_EQ(append_as(pupil2, folder, "Bo"), static_cast<int>(AppendStatus::CannotOpen));
    EXPECT_EQ(read_status_as(pupil2, folder), static_cast<int>(FileStatus::Ok));
    EXPECT_EQ(records(), 1u);
}

// Any pupil may put a link in the history's place: a link to a file of his own, or of the
// player's (his ~/.profile, say), or one that leads nowhere, which an open that creates
// would follow and make. Only the player's and the folder owner's links are followed.
TEST_F(ClassFolder, AHistoryLinkIsFollowedOnlyWhenThePlayerOrTheTeacherPutItThere) {
    const fs::path target = root.path() / "elsewhere.txt";
    const struct {
        const char* what;
        uid_t link_owner;
        bool dangling;
        AppendStatus append;
        FileStatus read;
    } cases[] = {
        {"the teacher's link to a share", teacher, false, AppendStatus::Recorded, FileStatus::Ok},
        {"the player's own link", pupil2, false, AppendStatus::Recorded, FileStatus::Ok},
        {"another pupil's link", pupil1, false, AppendStatus::Untrusted, FileStatus::Untrusted},
        {"another pupil's link to nowhere", pupil1, true, AppendStatus::CannotOpen,
         FileStatus::Missing},
        {"the teacher's link to a share not mounted", teacher, true, AppendStatus::CannotOpen,
         FileStatus::Missing},
    };
    for (const auto& c : cases) {
        fs::remove(folder / history_file_name);
        fs::remove(target);
        if (!c.dangling) {
            std::ofstream(target) << "\"Ann\",\"11-02-2000\",3,0,87\r\n";
            ASSERT_EQ(::chown(target.c_str(), pupil2, class_group), 0);
            ASSERT_EQ(::chmod(target.c_str(), 0664), 0);
        }
        fs::create_symlink(target, folder / history_file_name);
        ASSERT_EQ(::lchown(history().c_str(), c.link_owner, class_group), 0);

        EXPECT_EQ(append_as(pupil2, folder, "Bo"), static_cast<int>(c.append)) << c.what;
        EXPECT_EQ(read_status_as(pupil2, folder), static_cast<int>(c.read)) << c.what;
        EXPECT_EQ(fs::exists(target), !c.dangling) << c.what << ": nothing made through a link";
        EXPECT_TRUE(fs::is_symlink(folder / history_file_name)) << c.what;
        if (!c.dangling) {
            fs::current_path(root.path());
            EXPECT_EQ(read_records(target.string()).size(),
                      c.append == AppendStatus::Recorded ? 2u : 1u)
                << c.what;
        }
    }
}

// A hard link can give a file of the player's a second name in the class folder.
TEST_F(ClassFolder, AHistoryWithOtherNamesIsReadButNeverWritten) {
    const fs::path own = root.path() / "profile.txt";
    std::ofstream(own) << "\"Ann\",\"11-02-2000\",3,0,87\r\n";
    ASSERT_EQ(::chown(own.c_str(), pupil2, class_group), 0);
    fs::create_hard_link(own, folder / history_file_name);
    EXPECT_EQ(append_as(pupil2, folder, "Bo"), static_cast<int>(AppendStatus::Untrusted));
    EXPECT_EQ(read_status_as(pupil2, folder), static_cast<int>(FileStatus::Ok));
    EXPECT_EQ(records(), 1u);
    EXPECT_NE(not_recorded_message({AppendStatus::Untrusted}).find("hard link"), std::string::npos);
}

// A folder the pupil may not write in was once reported as a missing history.
TEST_F(ClassFolder, AFolderThePupilCannotWriteInIsToldAsSuchNotAsAMissingFile) {
    ASSERT_EQ(::chmod(folder.c_str(), 02755), 0);
    const int status = as_pupil(pupil2, folder, [] {
        GameState state;
        return static_cast<int>(read_player_names(state));
    });
    EXPECT_EQ(status, static_cast<int>(FileStatus::CannotCreate));
    EXPECT_NE(describe(FileStatus::CannotCreate).find("read-only"), std::string::npos);
    EXPECT_EQ(append_as(pupil2, folder, "Bo"), static_cast<int>(AppendStatus::CannotOpen));
    EXPECT_FALSE(fs::exists(folder / history_file_name));
}

} // namespace
} // namespace tallaroo
