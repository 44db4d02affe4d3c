#pragma once

#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <future>

class QLabel;

namespace tallaroo {

struct ScreenContext;

// The splash screen: shows the picture and captions for three ticks of its timer, then
// hands over to the sign-in screen. It draws its captions itself and holds no child widgets:
// one would start the screen-reader bridge, and its wait for the session bus, before the
// splash is mapped.
class StartupScreen : public QWidget {
    Q_OBJECT
public:
    explicit StartupScreen(ScreenContext& context, QWidget* parent = nullptr);

    // The opening steps: display and font checks, the game state, placement. False when the
    // program must end (the player answered No, or a file could not be used).
    bool run_opening_steps();
    // Shows the splash, names it for screen readers and starts its timer.
    void show_splash();
    // One tick of the 1000 ms timer (the timer calls it; tests call it directly).
    void tick();
    int splash_ticks() const { return splash_ticks_; }
    // The width of the font check's caption in the interface font, in device pixels.
    int font_test_width() const;
    QTimer& timer() { return timer_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ScreenContext& context_;
    // The interface font as the splash was built, which the font check measures.
    QFont interface_font_;
    std::future<QImage> picture_read_;
    double picture_ratio_ = 0;
    QPixmap face_;
    double face_ratio_ = 0;
    QTimer timer_;
    int splash_ticks_ = 0;
};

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
// The text the font check measures.
inline constexpr const char* font_test_caption = "test font length";

// The splash picture's designed size, which the splash and About windows have too.
inline const QSize splash_size{536, 284};
// The splash picture, shared with the welcome and About screens.
QPixmap splash_picture();
// The same drawn for the window's factor and screen: the picture itself at the designed size.
QPixmap splash_picture_for(const QWidget* window);
// A picture of the shell's resources by file name ("goodbye.png"); null when missing.
QPixmap shell_picture(const QString& name);

} // namespace tallaroo
