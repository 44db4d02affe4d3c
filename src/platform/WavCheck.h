#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace tallaroo {

// No sound of the game comes near this; a larger file is not loaded.
inline constexpr std::size_t sound_size_limit = std::size_t{16} << 20;

// What a sound player needs of a WAV file: its sample format and where its samples lie.
struct WavSound {
    int channels = 0;
    int sample_rate = 0;
    int bits = 0;
    // The samples are bytes [data_offset, data_offset + data_size) of the file, whole
    // frames only (a last partial frame is left out).
    std::size_t data_offset = 0;
    std::size_t data_size = 0;
};

// The sound in the bytes when they are a whole PCM WAV file of 8 or 16 bits, 1 or 2
// channels, whose RIFF and chunk sizes fit them. Sizes are checked in 64 bits, so no
// header can wrap past the file's end.
std::optional<WavSound> read_wav(std::string_view bytes);

inline bool wav_bytes_are_sound(std::string_view bytes) {
    return read_wav(bytes).has_value();
}

} // namespace tallaroo
