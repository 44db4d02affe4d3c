/*
 * Plays sounds only while the game state's sound switch is on, and picks praise at random,
 * reseeding the generator from the clock just before the draw.
 */
#include "Sounds.h"

#include "platform/RandomSource.h"
#include "platform/SoundPlayer.h"
#include "state/GameState.h"

namespace tallaroo {

void play_sound(const GameState& state, SoundPlayer& player, const std::string& file_name) {
    if (state.sound_on) {
        player.play(file_name);
    }
}

void play_praise_sound(const GameState& state, SoundPlayer& player, RandomSource& random,
                       const Clock& clock) {
    if (!state.sound_on) {
        return;
    }
    reseed_from_time_of_day(random, clock);
    // The bound follows the array's size, so changing praise_sounds needs no edit here.
    const int k = draw_index(random, 0, static_cast<int>(praise_sounds.size()));
    player.play(praise_sounds[k]);
}

} // namespace tallaroo
