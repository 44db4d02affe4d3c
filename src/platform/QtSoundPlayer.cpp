#include "QtServices.h"

#include <QDir>
#include <QFile>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>
#include <QtEndian>

namespace tallaroo {

bool wav_file_is_sound(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    const qint64 size = file.size();
    const QByteArray head = file.read(12);
    if (head.size() < 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "WAVE") {
        return false;
    }
    const quint32 riff_size = qFromLittleEndian<quint32>(head.constData() + 4);
    if (riff_size + 8 > static_cast<quint64>(size)) {
        return false;
    }
    bool format_ok = false;
    qint64 pos = 12;
    while (pos + 8 <= size) {
        file.seek(pos);
        const QByteArray chunk = file.read(8);
        if (chunk.size() < 8) {
            return false;
        }
        const quint32 length = qFromLittleEndian<quint32>(chunk.constData() + 4);
        if (pos + 8 + static_cast<qint64>(length) > size) {
            return false;
        }
        if (chunk.startsWith("fmt ")) {
            const QByteArray fmt = file.read(16);
            if (fmt.size() < 16) {
                return false;
            }
            const quint16 format = qFromLittleEndian<quint16>(fmt.constData());
            const quint16 bits = qFromLittleEndian<quint16>(fmt.constData() + 14);
            format_ok = format == 1 && (bits == 8 || bits == 16);
        } else if (chunk.startsWith("data")) {
            return format_ok && length > 0;
        }
        pos += 8 + length + (length & 1);
    }
    return false;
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
