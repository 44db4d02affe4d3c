#pragma once

#include "GameView.h"

#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class QLabel;
class QPushButton;
class QWidget;

namespace tallaroo {

class ClickLabel;
class ShapeWidget;
struct GameWidgets;

// The view's pixel rectangle, rounded as the screens round it.
QRect to_rect(const Rect& r);
// Shows or hides the widget only when that changes something.
void set_visible(QWidget* widget, bool visible);

// The places the game leaves to the screen.
struct ScreenPlaces {
    QRect zany_continue_place;
    QRect review_continue_place;
    // Where the reward label stands at its current size.
    std::function<QPoint(const QSize&)> reward_place;
    // Where the reward label must stay whole, when it must: it is drawn smaller than the
    // game's size where that would not fit, and centred there.
    QRect reward_box;
};

// Brings the board's widgets in line with a view: visibility, place, text, font, colours,
// pictures, pointers and stacking order. It remembers what each widget was last given, so
// that a rendering after every click and tick touches only what changed.
class GameRenderer {
public:
    GameRenderer(GameWidgets& widgets, QWidget* board, double font_scale);

    void render(const GameView& view, const ScreenPlaces& places);

    // What a screen reader says for a picture file, given as the picture's description.
    std::function<QString(const std::string& file)> describe_picture;
    // The name of a state by its number, for the essay boxes' names.
    std::function<QString(int state_number)> state_name;

    // Set when a way on (Continue, the next round, Go Back) appeared and took the keyboard.
    bool way_on_took_focus = false;

private:
    struct EssayShown {
        std::string text;
        int bold_start = -1;
        int bold_length = -1;
        int caret = -1;
        int margin = -1;
    };
    struct Shown {
        std::optional<Font> font;
        std::optional<std::string> text;
        std::optional<Rgb> fore;
        std::optional<Rgb> back;
        QRect box;
        QSize size_hint;
    };

    void apply_control(QWidget* widget, const ControlView& view);
    void apply_label(QLabel* label, const LabelView& view,
                     const std::function<QPoint(const QSize&)>& own_place = {},
                     const QRect& box = QRect());
    void apply_picture(ClickLabel* picture, const PictureView& view);
    // Makes the label's font smaller until its text fits the room; gives its size then.
    static QSize fit_into(QLabel* label, const QSize& room);
    void apply_shape(ShapeWidget* shape, const ShapeView& view);
    void apply_button(QPushButton* button, const ButtonView& view,
                      std::optional<QRect> own_place = std::nullopt);
    void apply_essay_box(int index, const EssayBoxView& view);
    void apply_stacking();
    void keep_text_clear_of_pictures();
    // Designed rectangles on the board at the window's factor.
    QRect at_factor(const Rect& r) const;
    QRect at_factor(const QRect& r) const;

    GameWidgets& w_;
    QWidget* board_;
    double font_scale_;
    double factor_ = 1.0;
    std::array<EssayShown, 3> essay_shown_{};
    std::vector<QWidget*> stacking_applied_;
    std::map<std::string, QPixmap> pictures_;
    std::map<QLabel*, std::string> picture_shown_;
    std::unordered_map<const QWidget*, Shown> shown_;
};

} // namespace tallaroo
