#pragma once

#include "GameView.h"

#include <QPoint>
#include <QString>
#include <QStringList>
#include <string>

class QWidget;

namespace tallaroo {

struct GameState;
struct GameWidgets;

// What a screen reader says for a picture file: where the state lies and its shape, never its
// name; empty for a file that shows no state or a state the content does not describe.
QString picture_description(const GameState& state, const std::string& file);

// The keyboard on the board: the cards' focus stops (CardFocus) laid over the cards the view
// shows, named for screen readers, in reading order for Tab, and moved by the arrow keys.
class BoardFocus {
public:
    // The state gives the spoken descriptions of the pictures.
    BoardFocus(GameWidgets& widgets, QWidget* board, const GameState& state);

    // Brings the focus stops in line with the rendered view; adds what the focused card's new
    // state says to speech.
    void apply(const GameView& view, QStringList& speech);
    // The nearest card from card `from` in the arrow's direction takes the focus.
    void move(int from, int dx, int dy);
    // Where card `index`'s focus stop stands.
    QPoint centre(int index) const;
    // Whether card `index` still has a focus stop on the board.
    bool on_board(int index) const;
    // The first card in reading order takes the focus.
    void focus_first();
    // The card nearest to `was` takes the focus, after the focused card left the board.
    void focus_nearest(const QPoint& was);

private:
    GameWidgets& w_;
    QWidget* board_;
    const GameState& state_;
    RoundStage last_stage_ = RoundStage::Playing;
};

} // namespace tallaroo
