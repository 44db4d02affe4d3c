/*
 * Prepares a run of a picture tour and writes its pictures. A tour calls prepare_tour first,
 * because that moves the process into a temporary copy of the data folder, and then
 * load_tour_state, which fills the game state from the files there. After that the two save
 * functions show the windows, let Qt catch up, and write into the output folder. The display mode
 * comes from one environment variable, read both for the settings and for each picture's name, so
 * that runs in different modes can share an output folder.
 */
#include "TourSetup.h"

#include "content/ClueCatalogue.h"
#include "platform/Settings.h"
#include "state/GameState.h"
#include "ui/WindowScale.h"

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

namespace {

// TALLAROO_TOUR_DISPLAY: "zoom2x" shows every window at twice its size, "fullscreen" every
// main window full screen; the shots' names start with it. Unset, the designed size.
QString display_mode() {
    return qEnvironmentVariable("TALLAROO_TOUR_DISPLAY");
}

// In the mode "zoom2x", game_level1_board.png becomes zoom2x_game_level1_board.png.
QString shot_name(const char* name) {
    const QString mode = display_mode();
    return mode.isEmpty() ? QString::fromLatin1(name) : mode + QLatin1Char('_') + name;
}

void apply_display_mode() {
    // Static, because the settings are handed on by address and must outlive this call.
    static MemorySettings settings;
    const QString mode = display_mode();
    if (mode == QLatin1String("zoom2x")) {
        settings.set_value("display/zoom", "2.00");
    } else if (mode == QLatin1String("fullscreen")) {
        settings.set_value("display/full_screen", "true");
    } else {
        return;
    }
    set_display_settings(&settings);
}

} // namespace

std::optional<TourFolders> prepare_tour(int argc, char** argv) {
    apply_display_mode();
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s DATA_FOLDER OUTPUT_FOLDER\n", argv[0]);
        return std::nullopt;
    }
    TourFolders folders;
    // Both paths are made absolute before the working folder changes below; a relative one would
    // afterwards point into the temporary folder.
    folders.data = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    folders.out = QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath();
    QDir().mkpath(folders.out);
    // The temporary folder is deleted with the TourFolders that owns it, so the caller must keep
    // that object for as long as screens read files.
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
    // The catalogue is read from the working copy; folders.data serves only the message, since
    // that is the path the user typed.
    if (!load_clue_catalogue(state).usable()) {
        std::printf("%s tour: no usable clue catalogue in %s, nothing to show\n", tour,
                    qPrintable(folders.data));
        return false;
    }
    return true;
}

bool save_shot(QWidget* screen, const QString& folder, const char* name) {
    screen->show();
    // Lets pending layout and paint events run, so the picture shows the finished window.
    QCoreApplication::processEvents();
    const QString path = QDir(folder).filePath(shot_name(name));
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
    // Back at (100, 100) and front at (150, 120), both 200 by 100, cover 250 by 120 together; with
    // the margin the picture is 274 by 144.
    const QRect desktop = (back_rect | front_rect).adjusted(-margin, -margin, margin, margin);
    QPixmap picture(desktop.size());
    picture.fill(QColor(96, 104, 112));
    {
        // The painter's block ends before the picture is saved, which ends the painting too.
        QPainter painter(&picture);
        painter.setPen(QPen(QColor(30, 30, 30), 1));
        // The back window is drawn first, so the front one covers it where they overlap.
        for (const auto& [window, rect] :
             {std::pair{back, back_rect}, std::pair{front, front_rect}}) {
            // From screen to picture coordinates: in the example above the back window lands at
            // (12, 12).
            const QRect at = rect.translated(-desktop.topLeft());
            painter.drawPixmap(at.topLeft(), window->grab());
            // A one-pixel outline falls one pixel beyond the rectangle's width and height, so
            // growing it only to the left and top puts the line just outside the window on all
            // four sides.
            painter.drawRect(at.adjusted(-1, -1, 0, 0));
        }
    }
    const QString path = QDir(folder).filePath(shot_name(name));
    if (!picture.save(path)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

} // namespace tallaroo::tour
