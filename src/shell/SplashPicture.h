#pragma once

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

class QLabel;
class QWidget;

namespace tallaroo {

// The four white captions over the splash picture, shared with the About screen.
struct SplashCaptions {
    QLabel* maker = nullptr;   // "Kestrand Software's"
    QLabel* product = nullptr; // "Tallaroo"
    QLabel* version = nullptr; // "Version 2.0"
    QLabel* company = nullptr; // "Kestrand Software"
};
SplashCaptions add_splash_captions(QWidget* parent, const char* maker_name,
                                   const char* product_name, const char* version_name,
                                   const char* company_name);
// The captions in reading order, as one line for screen readers.
QString splash_captions_text();

// The splash picture's designed size, which the splash and About windows have too.
inline const QSize splash_size{536, 284};
// The splash picture, shared with the welcome and About screens.
QPixmap splash_picture();
// The same drawn for the window's factor and screen: the picture itself at the designed size.
QPixmap splash_picture_for(const QWidget* window);
// A picture of the shell's resources by file name ("goodbye.png"); null when missing.
QPixmap shell_picture(const QString& name);

// For the splash, which draws its captions itself. The picture for a picture ratio (1, 2 or 3 times
// the designed size, the nearest finer one), scaled to `device` pixels when the ratio falls
// between; an image, so that a worker thread can read it.
QImage read_splash_image(double ratio, QSize device);
// The picture with the captions and their shadow, for the window's size and screen, over the
// given picture (a null one: splash_picture_for(window)).
QPixmap draw_splash_face(const QWidget* window, const QImage& picture);
// Registers the shell's pictures, once; before a worker thread reads them.
void register_shell_resources();

} // namespace tallaroo
