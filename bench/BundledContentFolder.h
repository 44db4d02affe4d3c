#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <filesystem>

// A copy of the bundled content as the working folder, with an empty history: the screens
// open their files by bare name.
struct BundledContentFolder {
    QTemporaryDir work;
    BundledContentFolder() {
        // Made absolute once, while the working folder is still the one the program started
        // in: __FILE__ may be relative to it, and each copy moves the working folder on.
        static const QString data =
            QFileInfo(QString::fromStdString(
                          (std::filesystem::path(__FILE__).parent_path().parent_path() / "data")
                              .string()))
                .absoluteFilePath();
        for (const QFileInfo& file : QDir(data).entryInfoList(QDir::Files)) {
            QFile::copy(file.absoluteFilePath(), QDir(work.path()).filePath(file.fileName()));
        }
        QDir::setCurrent(work.path());
    }
};
