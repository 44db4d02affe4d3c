/*
 * Checks how the lines of a text file become the picture descriptions held in the game state,
 * where the line number is the state number. The first tests parse bytes directly, for tidying and
 * limits; the later ones load files, which adds a status for those that cannot be used. A load
 * replaces what the state held before, also when it fails. The last test holds the bundled file to
 * having a different text for each state.
 */
#include "content/PictureDescriptions.h"

#include "state/GameState.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace tallaroo {
namespace {

using testing::TempFolder;

TEST(PictureDescriptions, LineNDescribesStateNWithItsBlanksTidied) {
    GameState state;
    // A control character counts as a blank, and the hex escape ends at the w because that is no
    // hex digit. The empty third line still uses up its number, so "Fourth" belongs to state 4.
    parse_picture_descriptions(state, "A tall state.\r\n  Two  \t spaced\x01words \r\n\r\nFourth");
    EXPECT_EQ(state.picture_description[1], "A tall state.");
    EXPECT_EQ(state.picture_description[2], "Two spaced words");
    EXPECT_EQ(state.picture_description[3], "");
    EXPECT_EQ(state.picture_description[4], "Fourth");
    EXPECT_EQ(state.picture_description[5], "");
    EXPECT_EQ(state.picture_description[0], "");
}

TEST(PictureDescriptions, LinesPastTheFiftiethAndPastTheLengthLimitAreCut) {
    std::string bytes;
    for (int n = 1; n <= 60; ++n) {
        bytes += "State " + std::to_string(n) + "\n";
    }
    bytes += std::string(5000, 'x');
    GameState state;
    parse_picture_descriptions(state, bytes);
    EXPECT_EQ(state.picture_description[50], "State 50");

    // The cut drops the rest of the long line only up to its line end, so the next line is still
    // number 2.
    parse_picture_descriptions(state, std::string(5000, 'y') + "\r\nSecond");
    EXPECT_EQ(state.picture_description[1], std::string(picture_description_max_chars, 'y'));
    EXPECT_EQ(state.picture_description[2], "Second");
}

TEST(PictureDescriptions, AFileThatCannotBeReadLeavesNoStaleText) {
    TempFolder folder;
    folder.write("good.txt", "First\r\nSecond\r\n");
    folder.write("huge.txt", std::string(picture_descriptions_size_limit + 1, 'x'));
    // Opening a pipe to read normally waits for a writer, and none comes here: a loader that did
    // so would hang rather than fail.
    ASSERT_EQ(::mkfifo((folder.path() / "pipe.txt").c_str(), 0644), 0);
    std::filesystem::create_directory(folder.path() / "folder.txt");
    // This device never reaches an end and reports no useful size, so a check of the size alone
    // would not stop the read.
    std::filesystem::create_symlink("/dev/zero", folder.path() / "link.txt");
    const struct {
        const char* name;
        FileStatus status;
    } cases[] = {
        {"missing.txt", FileStatus::Missing}, {"huge.txt", FileStatus::TooLarge},
        {"pipe.txt", FileStatus::NotRegular}, {"folder.txt", FileStatus::NotRegular},
        {"link.txt", FileStatus::NotRegular},
    };
    for (const auto& c : cases) {
        GameState state;
        // The state must hold text before the failing load, or finding it empty afterwards would
        // prove nothing.
        ASSERT_EQ(load_picture_descriptions(state, "good.txt"), FileStatus::Ok);
        ASSERT_EQ(state.picture_description[2], "Second");
        EXPECT_EQ(load_picture_descriptions(state, c.name), c.status) << c.name;
        for (const auto& text : state.picture_description) {
            EXPECT_EQ(text, "") << c.name;
        }
    }
}

TEST(PictureDescriptions, TheBundledFileDescribesEveryStateApart) {
    const std::filesystem::path file =
        std::filesystem::path(TALLAROO_DATA_DIR) / picture_descriptions_file_name;
    GameState state;
    ASSERT_EQ(load_picture_descriptions(state, file.string()), FileStatus::Ok);
    for (int n = 1; n <= max_states; ++n) {
        EXPECT_FALSE(state.picture_description[n].empty()) << n;
        // Comparing only with lower numbers takes each pair once.
        for (int m = 1; m < n; ++m) {
            EXPECT_NE(state.picture_description[n], state.picture_description[m]) << n << " " << m;
        }
    }
}

} // namespace
} // namespace tallaroo
