// The check a sound file passes before it is handed to the sound player.
#include "platform/WavCheck.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (!tallaroo::wav_bytes_are_sound(bytes)) {
        return 0;
    }
    // A file let through holds all that its RIFF header claims.
    std::uint64_t riff = 0;
    for (int i = 3; i >= 0; --i) {
        riff = riff << 8 | data[4 + i];
    }
    if (riff + 8 > size) {
        __builtin_trap();
    }
    return 0;
}
