#pragma once

#include "Clock.h"
#include "MessageBoxes.h"
#include "PcmOutput.h"
#include "Printer.h"
#include "Settings.h"
#include "SoundPlayer.h"
#include "WavCheck.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFont>
#include <QString>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QWidget;

class QMessageBox;
class QSettings;

namespace tallaroo {

class QtClock : public Clock {
public:
    QtClock();
    double seconds_since_midnight() const override;
    Date today() const override;
    double monotonic_seconds() const override;

private:
    QElapsedTimer monotonic_;
};

// The default audio output from the audio module at the given path, or none, with the reason
// in the log, when the module cannot be loaded or the system has no device to play on.
std::unique_ptr<PcmOutput> open_audio_module(const std::filesystem::path& module,
                                             std::ostream& log = std::cerr);

// Reads the game's WAV files from the working folder once and plays them from memory. A file
// that is missing or whose RIFF header does not hold up is skipped.
class QtSoundPlayer : public SoundPlayer {
public:
    using OutputOpener = std::function<std::unique_ptr<PcmOutput>()>;

    // Opens its output and reads the files only when prepared, or at the first sound: asking
    // the sound server for a device and reading half a megabyte of sound would otherwise
    // hold back the first window. Without an output it loads nothing and says so once in
    // the log.
    QtSoundPlayer(std::vector<std::string> file_names, OutputOpener open_output,
                  std::ostream& log = std::cerr);
    // Plays on the given output, the files read at once.
    QtSoundPlayer(const std::vector<std::string>& file_names, std::unique_ptr<PcmOutput> output);
    ~QtSoundPlayer() override;
    // Opens the output and reads the files, once; later calls do nothing.
    void prepare();
    void play(const std::string& file_name) override;
    bool loaded(const std::string& file_name);
    // True while the file's sound plays (until it ends or another sound cuts it off).
    bool playing(const std::string& file_name) const;

private:
    struct Sound {
        QByteArray samples;
        PcmFormat format;
    };
    void load(const std::vector<std::string>& file_names);

    std::vector<std::string> pending_files_;
    OutputOpener open_output_;
    std::ostream* log_ = nullptr;
    std::unique_ptr<PcmOutput> output_;
    std::map<std::string, Sound> sounds_;
    std::string current_;
};

// True when the file is a PCM WAV whose chunk sizes fit the file.
bool wav_file_is_sound(const QString& path);

// Prints to the default printer, or to a PDF file when one is given (used by tests).
// Printouts are set in a serif at 12 points with margins of 20 mm on the printer's own
// page size.
constexpr double print_font_points = 12;
constexpr double print_margin_mm = 20;
QFont print_font();

class QtPrinter : public Printer {
public:
    QtPrinter() = default;
    explicit QtPrinter(QString pdf_file) : pdf_file_(std::move(pdf_file)) {}
    bool print_job(const std::string& title, const std::string& text) override;

private:
    QString pdf_file_;
};

// The box QtMessageBoxes shows, built but not yet shown; the texts are plain text, never
// markup, and each of their lines stays whole.
// With `put_away_box`, the box also holds the "Do not show this again" check box.
std::unique_ptr<QMessageBox> make_message_box(const std::string& text, const std::string& title,
                                              MessageIcon icon, MessageButtons buttons,
                                              MessageAnswer default_button,
                                              bool put_away_box = false);

class QtMessageBoxes : public MessageBoxes {
public:
    MessageAnswer show(const std::string& text, const std::string& title, MessageIcon icon,
                       MessageButtons buttons, MessageAnswer default_button) override;
    MessageAnswer show_with_put_away(const std::string& text, const std::string& title,
                                     MessageIcon icon, MessageButtons buttons,
                                     MessageAnswer default_button, bool& put_away) override;
};

// The player's settings in an INI file of their own configuration folder. A file that is not
// a plain file of this user's (a link, a FIFO, a device, another user's), or that is larger
// than any settings file this program writes, is neither read nor written: the run starts
// from the defaults and keeps its choices in memory.
class QtSettings : public Settings {
public:
    // The default place: tallaroo/tallaroo.conf in the user's configuration folder.
    QtSettings();
    explicit QtSettings(const QString& file);
    ~QtSettings() override;
    std::optional<std::string> value(const std::string& key) const override;
    void set_value(const std::string& key, const std::string& value) override;
    // False when the file was refused and the choices last for this run only.
    bool kept_on_disk() const { return file_ != nullptr; }

private:
    std::unique_ptr<QSettings> file_;
    MemorySettings in_memory_;
};

inline constexpr long long largest_settings_file = 64 * 1024;

} // namespace tallaroo
