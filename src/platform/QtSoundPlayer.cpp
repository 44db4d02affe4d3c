#include "ContentFiles.h"
#include "QtServices.h"
#include "WavCheck.h"

#include <QFile>
#include <QLibrary>

namespace tallaroo {

namespace {

// Only a regular file of a sane size is read, by the guarded reader: opening a pipe would
// wait for a writer.
std::optional<QByteArray> sound_bytes(const FileBytes& file) {
    if (!file.ok()) {
        return std::nullopt;
    }
    return QByteArray(file.bytes().data(), static_cast<qsizetype>(file.bytes().size()));
}

std::string_view view_of(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

} // namespace

bool wav_file_is_sound(const QString& path) {
    const auto bytes =
        sound_bytes(read_whole_file(QFile::encodeName(path).toStdString(), sound_size_limit));
    return bytes && wav_bytes_are_sound(view_of(*bytes));
}

std::unique_ptr<PcmOutput> open_audio_module(const std::filesystem::path& module,
                                             std::ostream& log) {
    // Loaded by its full path only, never searched for, so that no library in the play folder
    // or on a library path can stand in for it. It stays loaded for the rest of the run.
    QLibrary library(QFile::decodeName(module.c_str()));
    const auto entry = reinterpret_cast<AudioModuleEntry>(library.resolve(audio_module_entry));
    if (entry == nullptr) {
        log << "Tallaroo: the sound module could not be loaded ("
            << library.errorString().toStdString() << ").\n";
        return nullptr;
    }
    return std::unique_ptr<PcmOutput>(entry());
}

QtSoundPlayer::QtSoundPlayer(std::vector<std::string> file_names, OutputOpener open_output,
                             std::ostream& log)
    : pending_files_(std::move(file_names)), open_output_(std::move(open_output)), log_(&log) {}

QtSoundPlayer::QtSoundPlayer(const std::vector<std::string>& file_names,
                             std::unique_ptr<PcmOutput> output)
    : output_(std::move(output)) {
    load(file_names);
}

QtSoundPlayer::~QtSoundPlayer() {
    if (output_) {
        output_->stop();
    }
}

void QtSoundPlayer::prepare() {
    if (!open_output_) {
        return;
    }
    const OutputOpener open_output = std::move(open_output_);
    open_output_ = nullptr;
    output_ = open_output();
    if (!output_) {
        // Nothing could be heard; the sounds are not loaded, so the game runs silent without
        // a warning for every sound.
        *log_ << "Tallaroo: no audio output device was found; the game plays without sound.\n";
        pending_files_.clear();
        return;
    }
    load(pending_files_);
    pending_files_.clear();
}

// The files are small (half a megabyte in all) and read here, on the calling thread, so a
// sound is whole and playable from the moment the player is prepared.
void QtSoundPlayer::load(const std::vector<std::string>& file_names) {
    for (const auto& name : file_names) {
        const auto bytes = sound_bytes(read_content_file(name, sound_size_limit));
        if (!bytes) {
            continue;
        }
        const auto wav = read_wav(view_of(*bytes));
        if (!wav) {
            continue;
        }
        const PcmFormat format{wav->channels, wav->sample_rate, wav->bits};
        sounds_[name] = Sound{bytes->mid(static_cast<qsizetype>(wav->data_offset),
                                         static_cast<qsizetype>(wav->data_size)),
                              format};
    }
}

bool QtSoundPlayer::loaded(const std::string& file_name) {
    prepare();
    return sounds_.count(file_name) != 0;
}

bool QtSoundPlayer::playing(const std::string& file_name) const {
    return output_ && !current_.empty() && current_ == file_name && output_->sounding();
}

void QtSoundPlayer::play(const std::string& file_name) {
    prepare();
    if (!output_) {
        return;
    }
    current_.clear();
    const auto found = sounds_.find(file_name);
    if (found == sounds_.end()) {
        output_->stop();
        return;
    }
    current_ = file_name;
    output_->start(found->second.samples, found->second.format);
}

} // namespace tallaroo
