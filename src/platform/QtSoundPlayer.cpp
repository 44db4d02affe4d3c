#include "QtServices.h"
#include "WavCheck.h"

#include <QAudioDevice>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

namespace tallaroo {

bool wav_file_is_sound(const QString& path) {
    // Only a regular file of a sane size is read: opening a pipe would wait for a writer.
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > static_cast<qint64>(sound_size_limit)) {
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray bytes = file.read(static_cast<qint64>(sound_size_limit) + 1);
    return wav_bytes_are_sound(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

bool audio_output_available() {
    return !QMediaDevices::audioOutputs().isEmpty();
}

QtSoundPlayer::QtSoundPlayer(const std::vector<std::string>& file_names, bool has_audio_output,
                             std::ostream& log) {
    if (!has_audio_output) {
        // Nothing could be heard; the sounds are not loaded, so the game runs silent without
        // a warning for every sound.
        log << "Tallaroo: no audio output device was found; the game plays without sound.\n";
        return;
    }
    for (const auto& name : file_names) {
        const QString path = QDir::current().absoluteFilePath(QString::fromStdString(name));
        if (!wav_file_is_sound(path)) {
            continue;
        }
        auto effect = std::make_unique<QSoundEffect>();
        effect->setSource(QUrl::fromLocalFile(path));
        effects_[name] = std::move(effect);
    }
}

QtSoundPlayer::~QtSoundPlayer() {
    for (auto& [name, effect] : effects_) {
        effect->stop();
    }
}

bool QtSoundPlayer::loaded(const std::string& file_name) const {
    return effects_.count(file_name) != 0;
}

bool QtSoundPlayer::playing(const std::string& file_name) const {
    const auto found = effects_.find(file_name);
    return found != effects_.end() && found->second->isPlaying();
}

bool QtSoundPlayer::ready(const std::string& file_name) const {
    const auto found = effects_.find(file_name);
    return found != effects_.end() && found->second->status() == QSoundEffect::Ready;
}

void QtSoundPlayer::play(const std::string& file_name) {
    const auto found = effects_.find(file_name);
    if (current_ != nullptr) {
        current_->stop();
        current_ = nullptr;
    }
    if (found == effects_.end()) {
        return;
    }
    current_ = found->second.get();
    current_->play();
}

} // namespace tallaroo
