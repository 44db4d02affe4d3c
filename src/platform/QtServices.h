#pragma once

#include "Clock.h"
#include "MessageBoxes.h"
#include "Printer.h"
#include "SoundPlayer.h"

#include <QElapsedTimer>
#include <QFont>
#include <QString>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QSoundEffect;
class QWidget;

class QMessageBox;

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

// Preloads the game's WAV files from the working folder. A file that is missing or whose
// RIFF header does not hold up is skipped: a broken file could otherwise stay "loading"
// forever and hang the program at exit.
// True when the system has a device to play sound on.
bool audio_output_available();

class QtSoundPlayer : public SoundPlayer {
public:
    // Without an audio output it loads nothing and says so once in the log.
    QtSoundPlayer(const std::vector<std::string>& file_names,
                  bool has_audio_output = audio_output_available(), std::ostream& log = std::cerr);
    ~QtSoundPlayer() override;
    void play(const std::string& file_name) override;
    bool loaded(const std::string& file_name) const;
    // True while the file's sound plays (until it ends or another sound cuts it off).
    bool playing(const std::string& file_name) const;
    // True once the file's sound has finished loading and can start at once.
    bool ready(const std::string& file_name) const;

private:
    std::map<std::string, std::unique_ptr<QSoundEffect>> effects_;
    QSoundEffect* current_ = nullptr;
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
std::unique_ptr<QMessageBox> make_message_box(const std::string& text, const std::string& title,
                                              MessageIcon icon, MessageButtons buttons,
                                              MessageAnswer default_button);

class QtMessageBoxes : public MessageBoxes {
public:
    MessageAnswer show(const std::string& text, const std::string& title, MessageIcon icon,
                       MessageButtons buttons, MessageAnswer default_button) override;
};

} // namespace tallaroo
