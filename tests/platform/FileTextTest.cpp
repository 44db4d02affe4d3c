/*
 * Reads real files, folders, a pipe and a device through the two ways of reading, whole and in
 * pieces, and checks the status and bytes each gives. The size limit is inclusive in both: a file
 * of exactly the limit is Ok, one byte more is TooLarge. A refused file hands back no bytes.
 */
#include "platform/FileText.h"

#include "support/FileAccessRules.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tallaroo {
namespace {

using testing::TempFolder;

TEST(ReadWholeFile, RefusesWhatIsNotASmallRegularFileWithAClearResult) {
    TempFolder folder;
    folder.write("small.txt", "abc\r\n");
    folder.write("empty.txt", "");
    // With a limit of 100, the 100 bytes here pass and the 101 of past.txt are refused.
    folder.write("limit.txt", std::string(100, 'x'));
    folder.write("past.txt", std::string(101, 'x'));
    std::filesystem::create_directory(folder.path() / "folder.txt");
    ASSERT_EQ(::mkfifo((folder.path() / "pipe.txt").c_str(), 0644), 0);
    const struct {
        const char* name;
        FileStatus status;
        std::size_t size;
    } cases[] = {
        {"small.txt", FileStatus::Ok, 5},
        {"empty.txt", FileStatus::Ok, 0},
        {"limit.txt", FileStatus::Ok, 100},
        {"past.txt", FileStatus::TooLarge, 0},
        {"missing.txt", FileStatus::Missing, 0},
        {"folder.txt", FileStatus::NotRegular, 0}, // sized by ftell once: bad_alloc
        {"pipe.txt", FileStatus::NotRegular, 0},   // would wait for a writer
        {"/dev/zero", FileStatus::NotRegular, 0},  // endless
    };
    for (const auto& c : cases) {
        const FileBytes file = read_whole_file(c.name, 100);
        EXPECT_EQ(file.status(), c.status) << c.name;
        EXPECT_EQ(file.bytes().size(), c.size) << c.name;
    }
    // Line endings arrive as stored, with the carriage return kept.
    EXPECT_EQ(read_whole_file("small.txt", 100).text(), "abc\r\n");
}

TEST(ReadWholeFile, TellsAnUnreadableFile) {
    TempFolder folder;
    folder.write("secret.txt", "abc");
    std::filesystem::permissions(folder.path() / "secret.txt", std::filesystem::perms::none);
    const testing::FileAccessRules rules;
    EXPECT_EQ(read_whole_file("secret.txt", 100).status(), FileStatus::Unreadable);
    EXPECT_NE(describe(FileStatus::Unreadable).find("cannot be read"), std::string::npos);
    EXPECT_NE(describe(FileStatus::NotRegular).find("folder"), std::string::npos);
}

TEST(ReadFileInPieces, PassesEveryByteInOrderAndStopsPastTheLimit) {
    TempFolder folder;
    std::string bytes;
    // Running numbers make a lost, repeated or swapped piece show up in the joined text. They come
    // to 10 * 2 + 90 * 3 + 900 * 4 = 3890 bytes.
    for (int i = 0; i < 1000; ++i) {
        bytes += std::to_string(i) + ",";
    }
    folder.write("long.txt", bytes);
    FileStatus status = FileStatus::Ok;
    const int fd = open_for_reading("long.txt", status);
    ASSERT_GE(fd, 0);
    std::string joined;
    int pieces = 0;
    EXPECT_EQ(read_open_file_in_pieces(fd, bytes.size(), 7,
                                       [&](std::string_view piece) {
                                           joined += piece;
                                           ++pieces;
                                       }),
              FileStatus::Ok);
    EXPECT_EQ(joined, bytes);
    // Adding 6 before dividing by 7 rounds up: 3890 bytes make 555 full pieces and a last one of 5
    // bytes, so 556.
    EXPECT_EQ(pieces, static_cast<int>((bytes.size() + 6) / 7));
    // The descriptor was just read to its end and is not rewound here, yet a limit one byte short
    // must still give TooLarge.
    EXPECT_EQ(read_open_file_in_pieces(fd, bytes.size() - 1, 7, [](std::string_view) {}),
              FileStatus::TooLarge);
    ::close(fd);
}

} // namespace
} // namespace tallaroo
