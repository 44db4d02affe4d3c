#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <optional>

class QWidget;

namespace tallaroo {
struct GameState;
}

namespace tallaroo::tour {

struct TourFolders {
    QString data;
    QString out;
    std::unique_ptr<QTemporaryDir> work;
};

// From the tour's arguments DATA_FOLDER OUTPUT_FOLDER: the output folder, made if need be,
// and a private copy of the data folder as the working folder, since the screens open their
// files by bare name. Nothing (after a usage line) when the arguments are wrong.
std::optional<TourFolders> prepare_tour(int argc, char** argv);

// The fixed geography, the start-up defaults and the catalogue of the working folder. False,
// after saying so, when the folder holds no usable catalogue.
bool load_tour_state(GameState& state, const char* tour, const TourFolders& folders);

// Saves a picture of the screen as it is now and prints where it went.
bool save_shot(QWidget* screen, const QString& folder, const char* name);

// The same for a window shown over another, both at their places on the screen, each with a
// line along its edge, since no window frames are drawn here.
bool save_stacked_shot(QWidget* back, QWidget* front, const QString& folder, const char* name);

} // namespace tallaroo::tour
