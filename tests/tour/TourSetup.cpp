/*
 * Prepares a run that photographs the program's screens. prepare_tour comes first, because it
 * makes a copy of the data the working folder; load_tour_state then fills the state from there,
 * and the two save functions write pictures to the output folder.
 */
#include "TourSetup.h"

#include "content/ClueCatalogue.h"
#include "state/GameState.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPixmap>
#include <QWidget>
#include <cstdio>
#include <utility>

namespace tallaroo::tour {

std::optional<TourFolders> prepare_tour(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s DATA_FOLDER OUTPUT_FOLDER\n", argv[0]);
        return std::nullopt;
    }
    TourFolders folders;
    // Both paths are made absolute before the working folder changes below, or relative arguments
    // would point into the copy.
    folders.data = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    folders.out = QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath();
    QDir().mkpath(folders.out);
    folders.work = std::make_unique<QTemporaryDir>();
    for (const QFileInfo& file : QDir(folders.data).entryInfoList(QDir::Files)) {
        QFile::copy(file.absoluteFilePath(), QDir(folders.work->path()).filePath(file.fileName()));
    }
    QDir::setCurrent(folders.work->path());
    // The temporary folder is deleted with this object, so the caller must keep it while screens
    // still read files.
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
    // Lets pending layout and painting finish before the picture is taken.
    QCoreApplication::processEvents();
    const QString path = QDir(folder).filePath(QString::fromLatin1(name));
    if (!screen->grab().save(path)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

bool save_stacked_shot(QWidget* back, QWidget* front, const QString& folder, const char* name) {
    back->show();
    front->show();
    QCoreApplication::processEvents();
    // Both windows on a strip of plain desktop, each with a line along its edge.
    const QRect back_rect(back->mapToGlobal(QPoint(0, 0)), back->size());
    const QRect front_rect(front->mapToGlobal(QPoint(0, 0)), front->size());
    const int margin = 12;
    // The area around both windows plus 12 on each side: one 800 x 560 window enclosing the other
    // gives 824 x 584.
    const QRect desktop = (back_rect | front_rect).adjusted(-margin, -margin, margin, margin);
    QPixmap picture(desktop.size());
    picture.fill(QColor(96, 104, 112));
    {
        QPainter painter(&picture);
        painter.setPen(QPen(QColor(30, 30, 30), 1));
        // The back window is drawn first so that the front one covers it.
        for (const auto& [window, rect] :
             {std::pair{back, back_rect}, std::pair{front, front_rect}}) {
            const QRect at = rect.translated(-desktop.topLeft());
            painter.drawPixmap(at.topLeft(), window->grab());
            // A one-pixel outline reaches one past the rectangle's size, so this line runs just
            // outside the window's picture on all four sides.
            painter.drawRect(at.adjusted(-1, -1, 0, 0));
        }
    }
    const QString path = QDir(folder).filePath(QString::fromLatin1(name));
    if (!picture.save(path)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

} // namespace tallaroo::tour
