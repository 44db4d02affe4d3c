#pragma once

#include <QByteArray>

namespace tallaroo {

// How a sound's samples are laid out: 8-bit unsigned or 16-bit signed PCM, interleaved.
struct PcmFormat {
    int channels = 0;
    int sample_rate = 0;
    int bits = 0;
    bool operator==(const PcmFormat&) const = default;
};

// Where the sound player sends its samples: the system's default audio output, or a
// recording in tests.
class PcmOutput {
public:
    virtual ~PcmOutput() = default;
    // Starts the samples at once, cutting off whatever still sounds.
    virtual void start(const QByteArray& samples, const PcmFormat& format) = 0;
    virtual void stop() = 0;
    // True from start until the samples have all been played, or stop.
    virtual bool sounding() const = 0;
};

// The audio module is a library of its own, loaded only once the first window is up: Qt
// Multimedia and the sound server's libraries it brings would otherwise all be loaded before
// the program could show anything. Its one entry point, looked up by this name, returns the
// default audio output (which the caller owns), or null when the system has no device to play
// on.
inline constexpr const char* audio_module_entry = "tallaroo_open_audio_output";
using AudioModuleEntry = PcmOutput* (*)();

} // namespace tallaroo
