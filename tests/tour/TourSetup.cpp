#include "TourSetup.h"

#include "content/ClueCatalogue.h"
#include "state/GameState.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <QWidget>
#include <cstdio>

namespace tallaroo::tour {

std::optional<TourFolders> prepare_tour(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s DATA_FOLDER OUTPUT_FOLDER\n", argv[0]);
        return std::nullopt;
    }
    TourFolders folders;
    folders.data = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    folders.out = QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath();
    QDir().mkpath(folders.out);
    folders.work = std::make_unique<QTemporaryDir>();
    for (const QFileInfo& file : QDir(folders.data).entryInfoList(QDir::Files)) {
        QFile::copy(file.absoluteFilePath(), QDir(folders.work->path()).filePath(file.fileName()));
    }
    QDir::setCurrent(folders.work->path());
    return folders;
}

bool load_tour_state(GameState& state, const char* tour, const TourFolders& folders) {
    set_fixed_geography(state);
    set_startup_defaults(state);
    if (!load_clue_catalogue(state).usable()) {
        std::printf("%s tour: no usable clue catalogue in %s, nothing to show\n", tour,
                    qPrintable(folders.data));
        return false;
    }
    return true;
}

bool save_shot(QWidget* screen, const QString& folder, const char* name) {
    screen->show();
    QCoreApplication::processEvents();
    const QString path = QDir(folder).filePath(QString::fromLatin1(name));
    if (!screen->grab().save(path)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

} // namespace tallaroo::tour
