#include "WavCheck.h"

#include <cstdint>

namespace tallaroo {

namespace {

std::uint64_t little_endian(std::string_view bytes, std::size_t at, int width) {
    std::uint64_t value = 0;
    for (int i = width - 1; i >= 0; --i) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

} // namespace

bool wav_bytes_are_sound(std::string_view bytes) {
    const std::uint64_t size = bytes.size();
    if (size < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
        return false;
    }
    if (little_endian(bytes, 4, 4) + 8 > size) {
        return false;
    }
    bool format_ok = false;
    std::uint64_t pos = 12;
    while (pos + 8 <= size) {
        const std::string_view id = bytes.substr(pos, 4);
        const std::uint64_t length = little_endian(bytes, pos + 4, 4);
        const std::uint64_t body = pos + 8;
        if (body + length > size) {
            return false;
        }
        if (id == "fmt ") {
            if (length < 16) {
                return false;
            }
            const auto format = little_endian(bytes, body, 2);
            const auto channels = little_endian(bytes, body + 2, 2);
            const auto rate = little_endian(bytes, body + 4, 4);
            const auto bits = little_endian(bytes, body + 14, 2);
            format_ok = format == 1 && channels >= 1 && channels <= 2 && rate > 0 &&
                        (bits == 8 || bits == 16);
        } else if (id == "data") {
            return format_ok && length > 0;
        }
        pos = body + length + (length & 1);
    }
    return false;
}

} // namespace tallaroo
