#include "StartupScreen.h"

#include "SplashPicture.h"
#include "Startup.h"
#include "platform/Clock.h"
#include "scores/ScoreHistory.h"
#include "ui/ScreenContext.h"
#include "ui/Widgets.h"
#include "ui/WindowScale.h"

#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <cmath>
#include <filesystem>
#include <future>
#include <system_error>

namespace tallaroo {

StartupScreen::StartupScreen(ScreenContext& context, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), context_(context),
      interface_font_(QApplication::font()) {
    setObjectName(QStringLiteral("startup_form"));
    init_window_scale(this, splash_size, WindowRole::Fixed);
    // The picture is read while the opening steps run, for the first frame: its decoding takes
    // longer than anything else that frame needs.
    register_shell_resources();
    picture_ratio_ = picture_ratio(this);
    const QSize device = size() * devicePixelRatioF();
    try {
        picture_read_ = std::async(std::launch::async, [ratio = picture_ratio_, device] {
            return read_splash_image(ratio, device);
        });
    } catch (const std::system_error&) {
        // No thread to spare: the first frame reads the picture itself.
    }
    timer_.setInterval(1000);
    connect(&timer_, &QTimer::timeout, this, &StartupScreen::tick);
}

int StartupScreen::font_test_width() const {
    return text_width_device_pixels(interface_font_, QString::fromLatin1(font_test_caption), this);
}

bool StartupScreen::run_opening_steps() {
    auto& messages = context_.services.messages;
    Settings& settings = context_.services.settings;
    const QScreen* display = screen();
    const double ratio = display != nullptr ? display->devicePixelRatio() : 1.0;
    const QSize pixels = display != nullptr ? display->geometry().size() * ratio : QSize();
    const int dpi = display != nullptr
                        ? static_cast<int>(std::lround(display->logicalDotsPerInchX() * ratio))
                        : 0;
    // A message the player put away on this display goes on as Yes would; the box remembers
    // only a Yes, since No ends the program to change the display.
    auto ask = [&](StartupMessage message, const std::string& text) {
        const std::string key = put_away_key(message, pixels.width(), pixels.height(), dpi);
        if (settings.value(key) == "yes") {
            return true;
        }
        bool put_away = false;
        const bool yes =
            messages.show_with_put_away(text, startup_message_title, MessageIcon::Warning,
                                        MessageButtons::YesNo, MessageAnswer::Yes,
                                        put_away) == MessageAnswer::Yes;
        if (yes && put_away) {
            settings.set_value(key, "yes");
        }
        return yes;
    };
    if (display_needs_warning(display_width_twips(display)) &&
        !ask(StartupMessage::Display, display_message_text())) {
        return false;
    }
    if (font_needs_warning(font_test_width()) && !ask(StartupMessage::Font, font_message_text())) {
        return false;
    }
    StartupLoad load = load_game_state(context_.state);
    centre_on_screen(this);
    if (load.history_too_large || load.history_full) {
        // The way out of a history that outgrew what can be read: a new one, the old kept.
        const Date today = context_.services.clock.today();
        const std::string aside = history_aside_name(today);
        std::error_code error;
        const std::string folder = std::filesystem::current_path(error).string();
        const bool yes =
            messages.show(new_history_question(load.history_too_large, folder, aside),
                          history_too_large_title, MessageIcon::Question, MessageButtons::YesNo,
                          MessageAnswer::No) == MessageAnswer::Yes;
        if (yes) {
            const HistorySetAside set_aside = set_history_aside(today);
            if (!set_aside.ok) {
                messages.show(set_aside_failure_text(folder, set_aside.error),
                              "Tallaroo cannot start", MessageIcon::Critical, MessageButtons::Ok,
                              MessageAnswer::Ok);
                return false;
            }
            load = load_players(context_.state);
        } else if (load.history_too_large) {
            return false;
        }
    }
    if (!load.ok) {
        messages.show(load.error_text, load.error_title, MessageIcon::Critical, MessageButtons::Ok,
                      MessageAnswer::Ok);
        return false;
    }
    return true;
}

void StartupScreen::show_splash() {
    show();
    // Named only once shown: a name given earlier, or a widget shown inside the window, would
    // start the screen-reader bridge before the window is mapped, and the bridge first waits
    // for the session bus (without one, for an attempt to launch it). The window manager
    // activates the splash later, so a screen reader that announces it hears the name.
    setAccessibleName(QStringLiteral("Tallaroo is starting"));
    setAccessibleDescription(splash_captions_text());
    timer_.start();
}

void StartupScreen::tick() {
    ++splash_ticks_;
    // Three ticks of 1000 ms make about three seconds. Testing for equality lets the handover
    // happen once: a further direct call counts to 4 and opens nothing.
    if (splash_ticks_ == 3) {
        timer_.stop();
        close();
        context_.navigator.open(ScreenId::SignIn);
    }
}

void StartupScreen::paintEvent(QPaintEvent*) {
    const double ratio = picture_ratio(this);
    if (face_.isNull() || face_ratio_ != ratio) {
        QImage picture;
        if (picture_read_.valid()) {
            picture = picture_read_.get();
        }
        // Read for a size the window no longer has: the shared picture serves instead.
        if (ratio != picture_ratio_) {
            picture = QImage();
        }
        face_ = draw_splash_face(this, picture);
        face_ratio_ = ratio;
    }
    QPainter p(this);
    p.drawPixmap(rect(), face_);
}

} // namespace tallaroo

#include "moc_StartupScreen.cpp"
