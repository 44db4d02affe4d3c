#include "platform/QtServices.h"
#include "support/TempFolder.h"

#include <QTest>
#include <QtEndian>
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

namespace tallaroo {
namespace {

std::string wav(int samples, int bits = 16, int format = 1) {
    auto u32 = [](std::uint32_t v) {
        std::string s(4, '\0');
        qToLittleEndian(v, s.data());
        return s;
    };
    auto u16 = [](std::uint16_t v) {
        std::string s(2, '\0');
        qToLittleEndian(v, s.data());
        return s;
    };
    const std::uint32_t data_size = samples * (bits / 8);
    std::string out = "RIFF" + u32(36 + data_size) + "WAVE";
    out += "fmt " + u32(16) + u16(format) + u16(1) + u32(22050) + u32(22050 * bits / 8) +
           u16(bits / 8) + u16(bits);
    out += "data" + u32(data_size) + std::string(data_size, '\0');
    return out;
}

TEST(WavCheck, AcceptsOnlyWholePcmFiles) {
    testing::TempFolder folder;
    const std::string good = wav(2205);
    auto with_u32 = [](std::string bytes, std::size_t at, std::uint32_t value) {
        qToLittleEndian(value, bytes.data() + at);
        return bytes;
    };
    const struct {
        const char* name;
        std::string bytes;
        bool sound;
    } cases[] = {
        {"good.wav", good, true},
        {"eight.wav", wav(100, 8), true},
        {"truncated.wav", good.substr(0, good.size() - 100), false},
        {"text.wav", "This is not a sound at all, just text.", false},
        {"float.wav", wav(100, 32, 3), false},
        {"empty.wav", "", false},
        // A RIFF size that wraps past zero in 32 bits once passed as a file of 0 bytes.
        {"wrapping_riff.wav", with_u32(good, 4, 0xFFFFFFF8u), false},
        {"wrapping_riff_max.wav", with_u32(good, 4, 0xFFFFFFFFu), false},
        {"huge_data_chunk.wav", with_u32(good, 40, 0xFFFFFFF0u), false},
        {"short_fmt_chunk.wav", with_u32(good, 16, 4), false},
        {"a_folder.wav", "", false},
    };
    std::filesystem::create_directory(folder.path() / "a_folder.wav");
    for (const auto& c : cases) {
        if (!std::filesystem::is_directory(folder.path() / c.name)) {
            folder.write(c.name, c.bytes);
        }
        EXPECT_EQ(wav_file_is_sound(QString::fromLatin1(c.name)), c.sound) << c.name;
    }
    EXPECT_FALSE(wav_file_is_sound(QStringLiteral("missing.wav")));
}

// A sound that cannot be played is never loaded, stops the one playing like any new sound,
// and leaves the player able to play the good ones.
TEST(QtSoundPlayer, SkipsBadFilesAndStillPlaysTheGoodOnes) {
    testing::TempFolder folder;
    folder.write("good.wav", wav(2205));
    folder.write("other.wav", wav(4410));
    folder.write("bad.wav", "not a wave");
    folder.write("truncated.wav", wav(2205).substr(0, 100));
    QtSoundPlayer player({"good.wav", "other.wav", "bad.wav", "truncated.wav", "missing.wav"},
                         true);
    EXPECT_TRUE(player.loaded("good.wav"));
    EXPECT_TRUE(player.loaded("other.wav"));
    for (const char* name : {"bad.wav", "truncated.wav", "missing.wav", "unlisted.wav"}) {
        EXPECT_FALSE(player.loaded(name)) << name;
    }
    // Qt loads on its own thread; a sound dropped while it loads leaks Qt's reader, and the
    // program loads its sounds long before it plays them.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return player.ready("good.wav") && player.ready("other.wav"); }));

    player.play("good.wav");
    EXPECT_TRUE(player.playing("good.wav"));
    player.play("other.wav");
    EXPECT_FALSE(player.playing("good.wav")) << "a new sound cuts off the one playing";
    EXPECT_TRUE(player.playing("other.wav"));

    for (const char* name : {"bad.wav", "truncated.wav", "missing.wav", "unlisted.wav"}) {
        player.play("good.wav");
        player.play(name);
        EXPECT_FALSE(player.playing(name)) << name;
        EXPECT_FALSE(player.playing("good.wav")) << name << " left the last sound playing";
        player.play("good.wav");
        EXPECT_TRUE(player.playing("good.wav")) << "nothing plays after " << name;
    }
}

TEST(QtSoundPlayer, WithoutAnAudioOutputSaysSoOnceAndLoadsNothing) {
    testing::TempFolder folder;
    folder.write("good.wav", wav(2205));
    folder.write("other.wav", wav(2205));
    std::ostringstream log;
    QtSoundPlayer player({"good.wav", "other.wav"}, false, log);
    EXPECT_FALSE(player.loaded("good.wav"));
    player.play("good.wav");
    player.play("other.wav");
    const std::string said = log.str();
    EXPECT_NE(said.find("no audio output"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

} // namespace
} // namespace tallaroo
