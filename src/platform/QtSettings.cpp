/*
 * Keeps settings in an INI file, or in memory when the file is refused. The constructor decides
 * once, and a null file_ then sends both reads and writes to in_memory_ for the object's whole
 * life.
 */
#include "QtServices.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <sys/stat.h>
#include <unistd.h>

namespace tallaroo {

namespace {

QString default_settings_file() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/tallaroo/tallaroo.conf");
}

// lstat, so that a link is seen as a link and a FIFO is never opened.
bool safe_to_use(const QString& file) {
    struct stat info {};
    // A file that does not exist yet may be created; any other lstat error refuses it.
    if (::lstat(QFile::encodeName(file).constData(), &info) != 0) {
        return errno == ENOENT;
    }
    return S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
           info.st_size <= largest_settings_file;
}

} // namespace

QtSettings::QtSettings() : QtSettings(default_settings_file()) {}

QtSettings::QtSettings(const QString& file) {
    if (safe_to_use(file)) {
        QDir().mkpath(QFileInfo(file).absolutePath());
        file_ = std::make_unique<QSettings>(file, QSettings::IniFormat);
    }
}

// Defined here because the header only declares QSettings, and unique_ptr needs the full type to
// delete it.
QtSettings::~QtSettings() = default;

std::optional<std::string> QtSettings::value(const std::string& key) const {
    if (file_ == nullptr) {
        return in_memory_.value(key);
    }
    const QVariant stored = file_->value(QString::fromStdString(key));
    // Tells a key never stored from one stored as empty text.
    if (!stored.isValid()) {
        return std::nullopt;
    }
    return stored.toString().toStdString();
}

void QtSettings::set_value(const std::string& key, const std::string& value) {
    if (file_ == nullptr) {
        in_memory_.set_value(key, value);
        return;
    }
    file_->setValue(QString::fromStdString(key), QString::fromStdString(value));
    // Writes the change out now rather than at some later moment.
    file_->sync();
}

} // namespace tallaroo
