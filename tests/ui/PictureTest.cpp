#include "platform/ContentFiles.h"
#include "support/TempFolder.h"
#include "ui/Widgets.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace tallaroo {
namespace {

using testing::fixture_path;
using testing::TempFolder;
namespace fs = std::filesystem;

TEST(Pictures, OnlyASmallRegularPictureFileIsDecodedAndNothingWaitsOnAPipe) {
    TempFolder folder;
    folder.copy_fixture("gamescreens_lrd.bmp", "1_lrd.bmp");
    folder.write("text.bmp", "not a picture\r\n");
    folder.write("empty.bmp", "");
    fs::create_directory(folder.path() / "folder.bmp");
    ASSERT_EQ(::mkfifo((folder.path() / "pipe.bmp").c_str(), 0644), 0);
    folder.copy_fixture("gamescreens_lrd.bmp", "huge.bmp");
    fs::resize_file(folder.path() / "huge.bmp", picture_size_limit + 1); // sparse
    fs::create_symlink("/dev/zero", folder.path() / "device.bmp");
    fs::create_symlink("nowhere.bmp", folder.path() / "dangling.bmp");
    const struct {
        const char* name;
        bool shown;
    } cases[] = {
        {"1_lrd.bmp", true},   {"text.bmp", false},     {"empty.bmp", false},
        {"folder.bmp", false}, {"pipe.bmp", false},     {"huge.bmp", false},
        {"device.bmp", false}, {"dangling.bmp", false}, {"missing.bmp", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(!load_picture(c.name).isNull(), c.shown) << c.name;
    }
    EXPECT_EQ(load_picture("1_lrd.bmp").size(),
              QImage(QString::fromStdString(fixture_path("gamescreens_lrd.bmp"))).size());
}

TEST(Pictures, DecodingFromMemoryRefusesWhatIsNoPicture) {
    EXPECT_TRUE(decode_picture("").isNull());
    EXPECT_TRUE(decode_picture("BM").isNull());
    EXPECT_TRUE(decode_picture(std::string(64, '\xff')).isNull());
}

} // namespace
} // namespace tallaroo
