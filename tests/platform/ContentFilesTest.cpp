/*
 * Builds up to three temporary folders holding files of the same names and checks which copy wins
 * when one is read by its bare name. The working folder comes first, then the folders given to
 * set_content_folders, in list order. That list is process-wide, so the fixture clears it after
 * each test.
 */
#include "platform/ContentFiles.h"

#include "support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace tallaroo {
namespace {

using testing::TempFolder;
namespace fs = std::filesystem;

// Restores the process-wide list, so that no other test sees it.
class ContentFolders : public ::testing::Test {
protected:
    ~ContentFolders() override { set_content_folders({}); }
    TempFolder play;
};

TEST_F(ContentFolders, EachFileComesFromThePlayFolderThenTheChosenThenTheInstalledContent) {
    TempFolder chosen;
    TempFolder installed;
    installed.write("states1.txt", "installed one");
    installed.write("states2.txt", "installed two");
    installed.write("states3.txt", "installed three");
    chosen.write("states2.txt", "chosen two");
    chosen.write("states3.txt", "chosen three");
    play.write("states3.txt", "the teacher's three");
    // Bare names resolve against the working folder, so play has to be it before anything is read.
    fs::current_path(play.path());
    set_content_folders({chosen.path().string(), installed.path().string()});
    const struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"states1.txt", "installed one"},
        {"states2.txt", "chosen two"},
        {"states3.txt", "the teacher's three"},
    };
    for (const auto& c : cases) {
        const FileBytes file = read_content_file(c.name, 100);
        ASSERT_TRUE(file.ok()) << c.name;
        EXPECT_EQ(file.text(), c.text) << c.name;
    }
    EXPECT_EQ(read_content_file("states4.txt", 100).status(), FileStatus::Missing);
    // A name found in no folder comes back unchanged, and reading it gives Missing.
    EXPECT_EQ(content_file("states4.txt"), "states4.txt");
}

TEST_F(ContentFolders, ABrokenFileInThePlayFolderIsReportedNotPassedOver) {
    TempFolder installed;
    installed.write("states1.txt", "installed one");
    fs::current_path(play.path());
    // The name exists here but is a folder. The search must end at it with NotRegular, though a
    // good copy waits in the installed folder.
    fs::create_directory(play.path() / "states1.txt");
    set_content_folders({installed.path().string()});
    EXPECT_EQ(read_content_file("states1.txt", 100).status(), FileStatus::NotRegular);
}

TEST_F(ContentFolders, WithoutFoldersTheWorkingFolderAloneIsRead) {
    play.write("states1.txt", "here");
    EXPECT_EQ(read_content_file("states1.txt", 100).text(), "here");
    EXPECT_EQ(read_content_file("states2.txt", 100).status(), FileStatus::Missing);
}

} // namespace
} // namespace tallaroo
