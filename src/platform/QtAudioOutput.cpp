#include "QtServices.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>

namespace tallaroo {

QtAudioOutput::QtAudioOutput() : samples_(std::make_unique<QBuffer>()) {}

QtAudioOutput::~QtAudioOutput() {
    stop();
}

void QtAudioOutput::start(const QByteArray& samples, const QAudioFormat& format) {
    stop();
    // One sink is kept while the sounds share a format (the game's all do), so a new sound
    // starts without opening a new stream to the sound server.
    if (!sink_ || sink_format_ != format) {
        sink_.reset();
        sink_ = std::make_unique<QAudioSink>(QMediaDevices::defaultAudioOutput(), format);
        sink_format_ = format;
    }
    samples_->setData(samples);
    samples_->open(QIODevice::ReadOnly);
    sink_->start(samples_.get());
}

void QtAudioOutput::stop() {
    if (sink_) {
        sink_->stop();
    }
    samples_->close();
}

bool QtAudioOutput::sounding() const {
    return sink_ && sink_->state() == QAudio::ActiveState;
}

} // namespace tallaroo
