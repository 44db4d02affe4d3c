// The check a sound file passes before it is handed to the sound player.
#include "platform/WavCheck.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto sound = tallaroo::read_wav(bytes);
    if (!sound) {
        return 0;
    }
    // The samples handed to the player lie inside the file, in whole frames.
    const std::size_t frame = static_cast<std::size_t>(sound->channels * sound->bits / 8);
    if (frame == 0 || sound->data_size == 0 || sound->data_size % frame != 0 ||
        sound->data_offset > size || sound->data_size > size - sound->data_offset) {
        __builtin_trap();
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
