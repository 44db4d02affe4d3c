#pragma once

#include <QPixmap>
#include <QTimer>
#include <QWidget>

class QLabel;

namespace tallaroo {

struct ScreenContext;

// The splash screen: shows the picture and captions for three ticks of its timer, then
// hands over to the sign-in screen.
class StartupScreen : public QWidget {
    Q_OBJECT
public:
    explicit StartupScreen(ScreenContext& context, QWidget* parent = nullptr);

    // The opening steps: display and font checks, the game state, placement. False when the
    // program must end (the player answered No, or a file could not be used).
    bool run_opening_steps();
    // One tick of the 1000 ms timer (the timer calls it; tests call it directly).
    void tick();
    int splash_ticks() const { return splash_ticks_; }
    int font_test_width() const;
    QTimer& timer() { return timer_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ScreenContext& context_;
    QLabel* font_test_label_ = nullptr;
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
// With fit_to_text each label is only as wide as its text, so a click beside one lands on the
// picture; without, the labels span the window and measure nothing, which keeps font loading
// out of the splash screen's way to the display.
SplashCaptions add_splash_captions(QWidget* parent, bool fit_to_text, const char* maker_name,
                                   const char* product_name, const char* version_name,
                                   const char* company_name);

// The splash picture's designed size, which the splash and About windows have too.
inline const QSize splash_size{536, 284};
// The splash picture, shared with the welcome and About screens.
QPixmap splash_picture();
// The same drawn for the window's factor and screen: the picture itself at the designed size.
QPixmap splash_picture_for(const QWidget* window);
// A picture of the shell's resources by file name ("goodbye.png"); null when missing.
QPixmap shell_picture(const QString& name);

} // namespace tallaroo
