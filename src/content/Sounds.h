#pragma once

#include <array>
#include <string>

namespace tallaroo {

struct GameState;
class SoundPlayer;
class RandomSource;
class Clock;

inline constexpr const char* sound_error = "M_Error.wav";
inline constexpr const char* sound_applause = "5applaus.wav";
inline constexpr const char* sound_sign_in = "Musica.wav";
inline constexpr std::array<const char*, 5> praise_sounds = {
    "tada.wav", "good.wav", "excellent.wav", "yes2.wav", "greatjob.wav"};
inline constexpr std::array<const char*, 8> all_sound_files = {
    "tada.wav",     "good.wav",    "excellent.wav", "yes2.wav",
    "greatjob.wav", "M_Error.wav", "5applaus.wav",  "Musica.wav"};

// Plays the file while the sound switch is on; does nothing otherwise.
void play_sound(const GameState& state, SoundPlayer& player, const std::string& file_name);

// While the sound switch is on: reseeds the random source from the time of day, draws one
// of the five praise sounds and plays it. With the switch off nothing is drawn either.
void play_praise_sound(const GameState& state, SoundPlayer& player, RandomSource& random,
                       const Clock& clock);

} // namespace tallaroo
