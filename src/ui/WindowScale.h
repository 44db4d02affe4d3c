#pragma once

#include "ui/WindowFit.h"

#include <QEvent>
#include <QFont>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QWidget;

namespace tallaroo {

class Settings;

// Every window keeps its designed layout and is drawn larger or smaller as a whole by one
// factor of its own: its controls stay real widgets (so the keyboard, the mouse and screen
// readers work as at the designed size), placed at their designed rectangles times the
// factor, with fonts, line widths and pictures scaled alike. At factor 1 every value is the
// designed one, untouched.
//
// A screen calls init_window_scale first, then places its controls with the helpers below in
// designed units. They remember what they were given, so that a zoom later re-applies it.

// What a window may do: a main window zooms and goes full screen, a side window (help)
// zooms, a fixed one (splash, About) takes the factor at which it opens.
enum class WindowRole { Main, Side, Fixed };

// The player's choice, shared by every window and kept in the settings.
struct DisplayChoice {
    std::optional<double> zoom; // none: the comfortable factor
    bool full_screen = false;
    bool operator==(const DisplayChoice&) const = default;
};

// Where the choice is kept; none (tests, until the shell sets it) keeps it for the run.
void set_display_settings(Settings* settings);
DisplayChoice display_choice();
// Remembers the choice and applies it to every open window at once.
void set_display_choice(const DisplayChoice& choice);

// Gives the window its factor for the designed size of its content (menu bar included) on
// its screen, with the keys of its role: Ctrl+Plus, Ctrl+Minus and Ctrl+0 zoom, F11 toggles
// full screen. Sets the window's fixed size where the window has no layout of its own.
void init_window_scale(QWidget* window, QSize design, WindowRole role);
// The same for a window laid out by a layout whose size follows its content.
void init_laid_out_window_scale(QWidget* window, QSize design, WindowRole role);
// The zoom keys of the windows, for a window that sizes itself: Ctrl+Plus (and Ctrl+=),
// Ctrl+Minus and Ctrl+0.
void add_zoom_keys(QWidget* window, const std::function<void()>& zoom_in,
                   const std::function<void()>& zoom_out, const std::function<void()>& reset);
// F11, which toggles full screen.
void add_full_screen_key(QWidget* window, const std::function<void()>& toggle);
// The factor a window opens at on its screen when none is chosen: the comfortable factor,
// never below 1.
double opening_factor(const QWidget* window);

// The factor of the widget's window (1 for a window without one).
double scale_of(const QWidget* widget);
// Where the designed content starts in the window: (0, 0) but in full screen.
QPoint content_origin(const QWidget* window);
// The designed content's rectangle in the window, scaled.
QRect content_rect(const QWidget* window);
// The rectangle in the window of a designed rectangle of the window's own content.
QRect window_rect(const QWidget* window, const QRect& design);

// Scaling by a factor: edges rounded to the nearest pixel, so that neighbours stay neighbours.
int scaled(double design, double factor);
QRect scaled(const QRect& design, double factor);
QRect scaled(const QRectF& design, double factor);
QFont scaled(const QFont& design, double factor);
// A style sheet with every "Npx" length scaled.
QString scaled_style(const QString& style, double factor);

// Places a widget at a designed rectangle of its parent (of the content, for a child of the
// window itself).
void place(QWidget* widget, const QRect& design);
void place(QWidget* widget, int left, int top, int width, int height);
// Moves a widget to a designed place and keeps its designed size.
void move_to(QWidget* widget, QPoint design);
// The designed rectangle a widget was placed at (its geometry over the factor otherwise).
QRect design_geometry(const QWidget* widget);
void set_design_font(QWidget* widget, const QFont& design);
void set_design_style(QWidget* widget, const QString& style);
// Sizes a label to its text at the scaled font, keeping its designed top left.
void fit_to_text(QLabel* label);
void set_design_fixed_size(QWidget* widget, QSize design);

// Re-applies every remembered place, font and style at the window's factor, then sends the
// window a scale_changed_event so that what it draws itself follows.
void rescale_window(QWidget* window);
QEvent::Type scale_changed_event();

// True at factor 1 on a screen of ratio 1, where every picture is drawn as it is.
bool is_designed_size(const QWidget* widget);
// The device pixel ratio a window's pictures are drawn for: its factor times the screen's.
double picture_ratio(const QWidget* widget);
// The sharpest version of a picture for a ratio: where the ratio asks for more than 1, the
// file's @3x or @2x version beside it (same base name, "7_lrd@2x.bmp", or as a PNG,
// "7_lrd@2x.png"), the smallest that is at least as fine, else the finest there is, else the
// file itself. Its device pixel ratio
// says its n, so that its size is still the designed one. Content files go through the
// guarded reader; names starting with ':' are resources. Null when none loads.
QPixmap best_picture(const std::string& file_name, double ratio);
// The @n versions best_picture tries for a picture ratio, in its order; none at 1 or below.
std::vector<int> picture_versions(double ratio);
// A picture redrawn smoothly to cover a designed size on a widget: (size x factor) x the
// screen's ratio device pixels, which are the widget's own, with the screen's ratio. Unchanged when
// it is that already, so a picture at its own size at factor 1 stays as it is.
QPixmap picture_for_size(const QPixmap& picture, QSize design, const QWidget* shown_on);
// best_picture at the widget's ratio, at its own designed size.
QPixmap load_picture_for(const std::string& file_name, const QWidget* shown_on);
// A picture file kept for the windows that show it: the file itself at the designed size, and
// its sharpest version redrawn for a zoomed window or a finer screen, kept until the size
// changes.
class ScaledPicture {
public:
    ScaledPicture() = default;
    // With an empty design size the picture's own size is the designed one.
    explicit ScaledPicture(std::string file_name, QSize design = QSize());
    bool isNull() const { return designed_.isNull(); }
    // The picture as drawn at 1 (null when the file gave none).
    const QPixmap& designed() const { return designed_; }
    const QPixmap& for_widget(const QWidget* shown_on);

private:
    std::string file_name_;
    QSize design_;
    QPixmap designed_;
    QPixmap drawn_;
    double drawn_ratio_ = 0;
};

// The file name of a picture's version at n times ("7_lrd.bmp", 2 gives "7_lrd@2x.bmp").
std::string picture_at_n_name(const std::string& file_name, int n);

} // namespace tallaroo
