#pragma once

#include "platform/QtCp1252.h"

#include <QCursor>
#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <string>
#include <string_view>

class QLabel;
class QWidget;
class QScreen;

namespace tallaroo {

// Every label of the program is made here, and shows its text as plain text: names, clues,
// essays and whatever else a file holds are never taken for markup (a name such as
// "<img src=capital4.bmp>" would otherwise load a file into the label).
QLabel* new_label(const QString& text, QWidget* parent);
QLabel* new_label(QWidget* parent);
// The same for a label class of its own, from its constructor.
void show_as_plain_text(QLabel* label);

// The hand pointer over what can be clicked, and the stock no-drop pointer over what cannot.
const QCursor& hand_cursor();
const QCursor& no_drop_cursor();
// Gives the widget the hand or the no-drop pointer; screens read clickability from it.
void set_clickable(QWidget* widget, bool clickable);
bool shows_hand(const QWidget* widget);

// A font by face and point size as the screens name them ("Arial", 14.25 points).
QFont make_font(const QString& face, double points, bool bold = false, bool italic = false);

// The interface font of the whole program; chosen so that "test font length" measures at
// most 70 device pixels on a standard 96 dpi display and more at 120 dpi.
QFont default_interface_font();
// Sets the program's style and fonts: the focus mark of FocusFrameStyle on every control, the
// interface font everywhere, a little larger in menus and message boxes, which read better so.
void apply_interface_fonts();

// Every screen's place: centred, then 200 twips higher.
void centre_on_screen(QWidget* window);
// 1440 per logical inch.
double display_width_twips(const QScreen* screen);
// Width of a label sized to its text, in device pixels.
int text_width_device_pixels(const QFont& font, const QString& text, const QWidget* widget);

// A content picture by file name (see content_file), read through the guarded reader and
// decoded from memory: null when it is missing, not a regular file, past picture_size_limit or
// not a picture. Nothing the toolkit opens by name can wait on a pipe or read a device.
QPixmap load_picture(const std::string& file_name);
// Picture bytes already in memory; null when they are not a picture.
QImage decode_picture(std::string_view bytes);

} // namespace tallaroo
