#pragma once

#include <cstddef>
#include <string_view>

namespace tallaroo {

// No sound of the game comes near this; a larger file is not loaded.
inline constexpr std::size_t sound_size_limit = std::size_t{16} << 20;

// True when the bytes are a whole PCM WAV file of 8 or 16 bits whose RIFF and chunk sizes
// fit them. Sizes are checked in 64 bits, so no header can wrap past the file's end.
bool wav_bytes_are_sound(std::string_view bytes);

} // namespace tallaroo
