// A power cut right after a game was recorded. Killing the process cannot show it: the
// record the process wrote stays in the page cache, and the kernel writes it to the disk
// later whether or not the process lives. A power cut loses the page cache, so here the
// history lives on an ext4 file system in a loop-mounted image, and the image is copied the
// moment the append returns: the copy holds what had reached the disk, as a machine would
// after losing its power then. e2fsck replays the copy's journal, and debugfs reads the file
// back without mounting it. It needs root (mount) and skips without it.
#include "platform/Clock.h"
#include "scores/ScoreHistory.h"
#include "support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace tallaroo {
namespace {

using testing::TempFolder;

const Date today{2026, 12, 20};

int run(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str());
}

std::string quoted(const std::filesystem::path& path) {
    std::string text(1, '\'');
    text += path.string();
    text += '\'';
    return text;
}

// An ext4 image mounted on a folder for the test's lifetime. A long commit interval keeps the
// journal from writing anything the program did not ask for before the copy is taken.
class LoopFileSystem {
public:
    explicit LoopFileSystem(const std::filesystem::path& folder)
        : image_(folder / "disk.img"), mount_(folder / "disk") {
        std::filesystem::create_directories(mount_);
        mounted_ = ::geteuid() == 0 && run("truncate -s 32M " + quoted(image_)) == 0 &&
                   run("mkfs.ext4 -q -F " + quoted(image_)) == 0 &&
                   run("mount -o loop,commit=120 " + quoted(image_) + " " + quoted(mount_)) == 0;
    }
    ~LoopFileSystem() {
        if (mounted_) {
            run("umount " + quoted(mount_));
        }
    }
    LoopFileSystem(const LoopFileSystem&) = delete;
    LoopFileSystem& operator=(const LoopFileSystem&) = delete;

    bool mounted() const { return mounted_; }
    std::string file(const std::string& name) const { return (mount_ / name).string(); }

    // The file as a machine that lost its power now would find it after its next start; empty
    // when the file did not reach the disk.
    std::string after_power_cut(const std::string& name) const {
        const std::filesystem::path copy = image_.parent_path() / "after-cut.img";
        const std::filesystem::path out = image_.parent_path() / "after-cut.txt";
        std::filesystem::remove(copy);
        std::filesystem::remove(out);
        if (run("cp --sparse=always " + quoted(image_) + " " + quoted(copy)) != 0) {
            ADD_FAILURE() << "cannot copy the image";
            return {};
        }
        // 0: clean, 1: errors corrected (the journal replayed).
        const int checked = run("e2fsck -fy " + quoted(copy));
        EXPECT_TRUE(WIFEXITED(checked) && WEXITSTATUS(checked) <= 1) << "e2fsck " << checked;
        run("debugfs -R 'dump /" + name + " " + out.string() + "' " + quoted(copy));
        std::ifstream in(out, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

private:
    std::filesystem::path image_;
    std::filesystem::path mount_;
    bool mounted_ = false;
};

std::string appended_records(const LoopFileSystem& disk, const HistoryAccess& access) {
    std::string expected;
    for (int game = 1; game <= 4; ++game) {
        const std::string name = "Pupil " + std::to_string(game);
        EXPECT_TRUE(
            append_record(name, game, 0, 10 * game, today, disk.file(history_file_name), access));
        expected += format_record({name, format_record_date(today), game, 0, 10 * game});
    }
    return expected;
}

TEST(PowerCut, EveryRecordedGameIsOnTheDiskTheMomentItIsReported) {
    TempFolder folder;
    LoopFileSystem disk(folder.path());
    if (!disk.mounted()) {
        GTEST_SKIP() << "needs root, loop devices and e2fsprogs to mount an ext4 image";
    }
    const std::string expected = appended_records(disk, HistoryAccess{});
    EXPECT_EQ(disk.after_power_cut(history_file_name), expected);
}

// The same cut, when the appends do not flush: the records are lost, so the test above sees
// whether they were flushed and not merely written.
TEST(PowerCut, RecordsThatAreNotFlushedAreLostInTheSameCut) {
    TempFolder folder;
    LoopFileSystem disk(folder.path());
    if (!disk.mounted()) {
        GTEST_SKIP() << "needs root, loop devices and e2fsprogs to mount an ext4 image";
    }
    HistoryAccess unsynced;
    unsynced.sync = false;
    const std::string written = appended_records(disk, unsynced);
    std::ifstream in(disk.file(history_file_name), std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()),
              written);
    EXPECT_EQ(disk.after_power_cut(history_file_name), "");
}

} // namespace
} // namespace tallaroo
