/*
 * Checks that pictures are loaded only from real picture data of a bounded size, and that
 * everything else gives a null picture instead of an error or a hang. The first test goes through
 * files in a temporary working folder, the second hands bytes straight to the decoder, some of
 * them built by bitmap_header.
 */
#include "platform/ContentFiles.h"
#include "support/TempFolder.h"
#include "ui/Widgets.h"

#include <cstdint>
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
    // Opening a pipe for reading normally blocks until a writer appears, and none ever does here,
    // so a loader that simply opened it would hang the test.
    ASSERT_EQ(::mkfifo((folder.path() / "pipe.bmp").c_str(), 0644), 0);
    // Starts as a valid bitmap, so its size, one byte over the limit, is what rules it out.
    folder.copy_fixture("gamescreens_lrd.bmp", "huge.bmp");
    fs::resize_file(folder.path() / "huge.bmp", picture_size_limit + 1); // sparse
    // Reading this device never reaches an end.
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

// A few bytes of header can claim a picture of gigabytes.
std::string bitmap_header(std::int32_t width, std::int32_t height) {
    std::string bytes = "BM";
    // Appends the lowest byte first, as bitmap headers store numbers: put(24, 2) adds 0x18, then
    // 0x00.
    auto put = [&bytes](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) {
            bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
        }
    };
    // A 14-byte file header and a 40-byte info header make 54; the 64 bytes after them are pixels.
    put(54 + 64, 4); // file size
    put(0, 4);
    put(54, 4); // pixels at
    put(40, 4); // BITMAPINFOHEADER
    put(static_cast<std::uint32_t>(width), 4);
    put(static_cast<std::uint32_t>(height), 4);
    put(1, 2);              // planes
    put(24, 2);             // bits a pixel
    put(0, 4);              // no compression
    bytes.append(20, '\0'); // image size, resolution, colours: none given
    return bytes + std::string(64, '\x40');
}

TEST(Pictures, DecodingFromMemoryRefusesWhatIsNoPicture) {
    EXPECT_TRUE(decode_picture("").isNull());
    EXPECT_TRUE(decode_picture("BM").isNull());
    EXPECT_TRUE(decode_picture(std::string(64, '\xff')).isNull());
    EXPECT_TRUE(decode_picture(bitmap_header(30000, 30000)).isNull()) << "2.7 GB claimed";
    // Four rows of 4 pixels at 3 bytes need 48 bytes, which the 64 supplied cover.
    EXPECT_FALSE(decode_picture(bitmap_header(4, 4)).isNull());
}

} // namespace
} // namespace tallaroo
