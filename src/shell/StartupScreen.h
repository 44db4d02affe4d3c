#pragma once

#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <future>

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

// The text the font check measures.
inline constexpr const char* font_test_caption = "test font length";

} // namespace tallaroo
