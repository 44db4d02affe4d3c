// The audio module: the default audio output through Qt Multimedia, built as a library of its
// own and loaded when the game first needs sound.
#include "PcmOutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>
#include <memory>

namespace tallaroo {
namespace {

QAudioFormat audio_format(const PcmFormat& pcm) {
    QAudioFormat format;
    format.setChannelCount(pcm.channels);
    format.setSampleRate(pcm.sample_rate);
    format.setSampleFormat(pcm.bits == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
    return format;
}

class QtAudioOutput : public PcmOutput {
public:
    QtAudioOutput() : samples_(std::make_unique<QBuffer>()) {}
    ~QtAudioOutput() override { stop(); }

    void start(const QByteArray& samples, const PcmFormat& format) override {
        stop();
        // One sink is kept while the sounds share a format (the game's all do), so a new
        // sound starts without opening a new stream to the sound server.
        if (!sink_ || !(sink_format_ == format)) {
            sink_.reset();
            sink_ = std::make_unique<QAudioSink>(QMediaDevices::defaultAudioOutput(),
                                                 audio_format(format));
            sink_format_ = format;
        }
        samples_->setData(samples);
        samples_->open(QIODevice::ReadOnly);
        sink_->start(samples_.get());
    }

    void stop() override {
        if (sink_) {
            sink_->stop();
        }
        samples_->close();
    }

    bool sounding() const override { return sink_ && sink_->state() == QAudio::ActiveState; }

private:
    std::unique_ptr<QAudioSink> sink_;
    PcmFormat sink_format_;
    std::unique_ptr<QBuffer> samples_;
};

} // namespace
} // namespace tallaroo

extern "C" Q_DECL_EXPORT tallaroo::PcmOutput* tallaroo_open_audio_output() {
    if (QMediaDevices::audioOutputs().isEmpty()) {
        return nullptr;
    }
    return new tallaroo::QtAudioOutput();
}
