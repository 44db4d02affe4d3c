/*
 * Checks a WAV file held in memory and finds its samples without copying them. After the RIFF
 * header it walks the chunks in order, takes the format from "fmt " and returns at the first
 * "data" chunk; a header or size that does not hold up gives nothing.
 */
#include "WavCheck.h"

#include <cstdint>

namespace tallaroo {

namespace {

// Bytes 44 AC 00 00 give 0xAC44, which is 44100. The caller must have checked that at + width lies
// within bytes.
std::uint64_t little_endian(std::string_view bytes, std::size_t at, int width) {
    std::uint64_t value = 0;
    for (int i = width - 1; i >= 0; --i) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

// Far above any sound card's rate; a larger number is a broken header.
constexpr std::uint64_t max_sample_rate = 384000;

} // namespace

std::optional<WavSound> read_wav(std::string_view bytes) {
    const std::uint64_t size = bytes.size();
    if (size < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
        return std::nullopt;
    }
    // The RIFF size leaves out the first 8 bytes of the file. Extra bytes after the end it states
    // are accepted.
    if (little_endian(bytes, 4, 4) + 8 > size) {
        return std::nullopt;
    }
    bool format_ok = false;
    WavSound sound;
    std::uint64_t pos = 12;
    while (pos + 8 <= size) {
        const std::string_view id = bytes.substr(pos, 4);
        const std::uint64_t length = little_endian(bytes, pos + 4, 4);
        const std::uint64_t body = pos + 8;
        if (body + length > size) {
            return std::nullopt;
        }
        if (id == "fmt ") {
            if (length < 16) {
                return std::nullopt;
            }
            const auto format = little_endian(bytes, body, 2);
            const auto channels = little_endian(bytes, body + 2, 2);
            const auto rate = little_endian(bytes, body + 4, 4);
            const auto bits = little_endian(bytes, body + 14, 2);
            format_ok = format == 1 && channels >= 1 && channels <= 2 && rate > 0 &&
                        rate <= max_sample_rate && (bits == 8 || bits == 16);
            if (format_ok) {
                sound.channels = static_cast<int>(channels);
                sound.sample_rate = static_cast<int>(rate);
                sound.bits = static_cast<int>(bits);
            }
        } else if (id == "data") {
            // The format must come before the samples; this check also keeps frame below from
            // being zero.
            if (!format_ok || length == 0) {
                return std::nullopt;
            }
            const std::uint64_t frame = static_cast<std::uint64_t>(sound.channels) *
                                        static_cast<std::uint64_t>(sound.bits / 8);
            sound.data_offset = static_cast<std::size_t>(body);
            // Cuts off a partial frame at the end: 16-bit stereo has 4-byte frames, so 10 bytes
            // become 8.
            sound.data_size = static_cast<std::size_t>(length - length % frame);
            if (sound.data_size == 0) {
                return std::nullopt;
            }
            return sound;
        }
        // Chunks of odd length are padded: a body at 20 with length 5 leads to 26, past the
        // padding byte.
        pos = body + length + (length & 1);
    }
    return std::nullopt;
}

} // namespace tallaroo
