#include "platform/QtServices.h"
#include "support/TempFolder.h"

#include <QtEndian>
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <vector>

namespace tallaroo {
namespace {

// Builds a mono 22050 Hz file with a 44-byte header and zero bytes as samples; wav(2205) has 4410
// data bytes, 4454 in all. Tests patch its little-endian fields by offset: 4 RIFF size, 16 fmt
// chunk size, 22 channels, 24 sample rate, 40 data size. Adding or moving a header field would
// shift them.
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
    // The RIFF size leaves out the first 8 bytes of the file: 44 - 8 = 36, plus the data.
    std::string out = "RIFF" + u32(36 + data_size) + "WAVE";
    out += "fmt " + u32(16) + u16(format) + u16(1) + u32(22050) + u32(22050 * bits / 8) +
           u16(bits / 8) + u16(bits);
    out += "data" + u32(data_size) + std::string(data_size, '\0');
    return out;
}

TEST(WavCheck, AcceptsOnlyWholePcmFiles) {
    testing::TempFolder folder;
    const std::string good = wav(2205);
    // The bytes come in by value, so patching a copy leaves good intact for the later rows.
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
    // The folder must be there before the loop, which would otherwise write an ordinary empty file
    // under that name.
    std::filesystem::create_directory(folder.path() / "a_folder.wav");
    for (const auto& c : cases) {
        if (!std::filesystem::is_directory(folder.path() / c.name)) {
            folder.write(c.name, c.bytes);
        }
        EXPECT_EQ(wav_file_is_sound(QString::fromLatin1(c.name)), c.sound) << c.name;
    }
    EXPECT_FALSE(wav_file_is_sound(QStringLiteral("missing.wav")));
}

TEST(WavCheck, ReadsTheFormatAndWholeFramesOfTheDataChunk) {
    auto with_u32 = [](std::string bytes, std::size_t at, std::uint32_t value) {
        qToLittleEndian(value, bytes.data() + at);
        return bytes;
    };
    auto with_u16 = [](std::string bytes, std::size_t at, std::uint16_t value) {
        qToLittleEndian(value, bytes.data() + at);
        return bytes;
    };
    const auto mono = read_wav(wav(2205));
    ASSERT_TRUE(mono.has_value());
    EXPECT_EQ(mono->channels, 1);
    EXPECT_EQ(mono->sample_rate, 22050);
    EXPECT_EQ(mono->bits, 16);
    EXPECT_EQ(mono->data_offset, 44u);
    EXPECT_EQ(mono->data_size, 4410u);

    // An odd data chunk of 16-bit stereo: the last partial frame is left out, and the pad
    // byte after the chunk is not a sample.
    std::string stereo = with_u16(wav(5), 22, 2);
    // The data size drops to 9: two whole frames of 4 bytes are 8, and one byte is left over.
    stereo = with_u32(stereo, 40, 9) + std::string(1, '\0');
    // Done last, since the RIFF size depends on the byte just appended: 55 - 8 = 47.
    stereo = with_u32(stereo, 4, static_cast<std::uint32_t>(stereo.size() - 8));
    const auto odd = read_wav(stereo);
    ASSERT_TRUE(odd.has_value());
    EXPECT_EQ(odd->channels, 2);
    EXPECT_EQ(odd->data_size, 8u);

    // Each row changes one field of a well-formed file. In the first, 1 data byte is less than the
    // 2 of a mono 16-bit frame.
    const struct {
        const char* name;
        std::string bytes;
    } refused[] = {
        {"less than one frame of data", with_u32(wav(1), 40, 1)},
        {"no sample rate", with_u32(wav(100), 24, 0)},
        {"a sample rate past any sound card", with_u32(wav(100), 24, 0xFFFFFFFFu)},
        {"three channels", with_u16(wav(100), 22, 3)},
    };
    for (const auto& c : refused) {
        EXPECT_FALSE(read_wav(c.bytes).has_value()) << c.name;
    }
}

// What the player sent to its output, in order; the output "sounds" until it is stopped or
// the test lets the sound end.
struct OutputLog {
    std::vector<std::string> calls;
    QByteArray samples;
    PcmFormat format;
    bool sounding = false;
};

class RecordingOutput : public PcmOutput {
public:
    explicit RecordingOutput(OutputLog& log) : log_(log) {}
    void start(const QByteArray& samples, const PcmFormat& format) override {
        log_.calls.push_back("start " + std::to_string(samples.size()));
        log_.samples = samples;
        log_.format = format;
        log_.sounding = true;
    }
    void stop() override {
        log_.calls.push_back("stop");
        log_.sounding = false;
    }
    bool sounding() const override { return log_.sounding; }

private:
    OutputLog& log_;
};

// A sound that cannot be played is never loaded, stops the one playing like any new sound,
// and leaves the player able to play the good ones.
TEST(QtSoundPlayer, SkipsBadFilesAndStillPlaysTheGoodOnes) {
    testing::TempFolder folder;
    folder.write("good.wav", wav(2205));
    folder.write("other.wav", wav(4410, 8));
    folder.write("bad.wav", "not a wave");
    folder.write("truncated.wav", wav(2205).substr(0, 100));
    std::filesystem::create_directory(folder.path() / "folder.wav");
    OutputLog output;
    QtSoundPlayer player(
        {"good.wav", "other.wav", "bad.wav", "truncated.wav", "missing.wav", "folder.wav"},
        std::make_unique<RecordingOutput>(output));
    EXPECT_TRUE(player.loaded("good.wav"));
    EXPECT_TRUE(player.loaded("other.wav"));
    const char* unplayable[] = {"bad.wav", "truncated.wav", "missing.wav", "folder.wav",
                                "unlisted.wav"};
    for (const char* name : unplayable) {
        EXPECT_FALSE(player.loaded(name)) << name;
    }

    // The output gets the data chunk's samples alone, in the file's own format.
    player.play("good.wav");
    EXPECT_TRUE(player.playing("good.wav"));
    EXPECT_EQ(output.samples, QByteArray(4410, '\0'));
    EXPECT_EQ(output.format, (PcmFormat{1, 22050, 16}));

    player.play("other.wav");
    EXPECT_FALSE(player.playing("good.wav")) << "a new sound cuts off the one playing";
    EXPECT_TRUE(player.playing("other.wav"));
    EXPECT_EQ(output.format.bits, 8);
    EXPECT_EQ(output.calls, (std::vector<std::string>{"start 4410", "start 4410"}));

    for (const char* name : unplayable) {
        player.play("good.wav");
        output.calls.clear();
        player.play(name);
        EXPECT_EQ(output.calls, std::vector<std::string>{"stop"})
            << name << " left the last sound playing";
        EXPECT_FALSE(player.playing(name)) << name;
        EXPECT_FALSE(player.playing("good.wav")) << name;
        player.play("good.wav");
        EXPECT_TRUE(player.playing("good.wav")) << "nothing plays after " << name;
    }
}

TEST(QtSoundPlayer, ASoundThatHasEndedIsNoLongerPlaying) {
    testing::TempFolder folder;
    folder.write("good.wav", wav(2205));
    OutputLog output;
    QtSoundPlayer player({"good.wav"}, std::make_unique<RecordingOutput>(output));
    player.play("good.wav");
    // Stands for the output reaching the end of the samples; no call from the player is involved.
    output.sounding = false;
    EXPECT_FALSE(player.playing("good.wav"));
    player.play("good.wav");
    EXPECT_TRUE(player.playing("good.wav")) << "a sound plays again from its start";
}

TEST(QtSoundPlayer, WithoutAnAudioOutputSaysSoOnceAndLoadsNothing) {
    testing::TempFolder folder;
    folder.write("good.wav", wav(2205));
    folder.write("other.wav", wav(2205));
    std::ostringstream log;
    QtSoundPlayer player(
        {"good.wav", "other.wav"}, [] { return nullptr; }, log);
    EXPECT_FALSE(player.loaded("good.wav"));
    player.play("good.wav");
    player.play("other.wav");
    const std::string said = log.str();
    EXPECT_NE(said.find("no audio output"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

// The first window must not wait for the sound server or the sound files: the player opens
// its output and reads the files when it is prepared or first heard, and then only once.
TEST(QtSoundPlayer, OpensItsOutputAndReadsTheFilesOnlyWhenFirstNeeded) {
    const struct {
        const char* name;
        void (*first_need)(QtSoundPlayer&);
    } needs[] = {
        {"prepared", [](QtSoundPlayer& player) { player.prepare(); }},
        {"played", [](QtSoundPlayer& player) { player.play("good.wav"); }},
        {"asked what it holds", [](QtSoundPlayer& player) { (void)player.loaded("good.wav"); }},
    };
    for (const auto& need : needs) {
        testing::TempFolder folder;
        OutputLog output;
        int opened = 0;
        std::ostringstream log;
        QtSoundPlayer player(
            {"good.wav"},
            [&]() -> std::unique_ptr<PcmOutput> {
                ++opened;
                return std::make_unique<RecordingOutput>(output);
            },
            log);
        EXPECT_EQ(opened, 0) << need.name;
        // Written after the player was made: it is read only when first needed.
        folder.write("good.wav", wav(2205));
        need.first_need(player);
        player.prepare();
        player.play("good.wav");
        EXPECT_EQ(opened, 1) << need.name;
        EXPECT_TRUE(player.loaded("good.wav")) << need.name;
        EXPECT_TRUE(player.playing("good.wav")) << need.name;
        EXPECT_EQ(log.str(), "") << need.name;
    }
}

// The audio module is loaded by its full path; a module that is missing or is not ours leaves
// the game silent with the reason in the log, never a crash.
TEST(AudioModule, LoadsOnlyTheModuleAtItsPathAndSaysWhyWhenItCannot) {
    testing::TempFolder folder;
    folder.write("libtallaroo_audio.so", "not a library");
    folder.write("empty.so", "");
    const std::filesystem::path unloadable[] = {folder.path() / "missing.so",
                                                folder.path() / "libtallaroo_audio.so",
                                                folder.path() / "empty.so", folder.path()};
    for (const auto& module : unloadable) {
        std::ostringstream log;
        EXPECT_EQ(open_audio_module(module, log), nullptr) << module;
        EXPECT_NE(log.str().find("the sound module could not be loaded"), std::string::npos)
            << module << ": " << log.str();
    }

    // The real module loads; the test machine has no audio device, so it opens no output.
    std::ostringstream log;
    const auto output = open_audio_module(TALLAROO_AUDIO_MODULE, log);
    EXPECT_EQ(log.str(), "");
    if (output) {
        output->stop();
        EXPECT_FALSE(output->sounding());
    }
}

} // namespace
} // namespace tallaroo
