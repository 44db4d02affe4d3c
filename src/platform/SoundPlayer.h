#pragma once

#include <string>

namespace tallaroo {

// Plays one WAV file of the working folder without waiting; a new sound cuts off the
// one still playing. Never blocks and never fails loudly.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void play(const std::string& file_name) = 0;
};

} // namespace tallaroo
