#include "StartupScreen.h"

#include "Startup.h"
#include "platform/Clock.h"
#include "scores/ScoreHistory.h"
#include "ui/ScreenContext.h"
#include "ui/Widgets.h"
#include "ui/WindowScale.h"

#include <QApplication>
#include <QFile>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <cmath>
#include <filesystem>
#include <map>

// Resources of a static library are registered by hand, once.
static void register_shell_resources() {
    static const bool registered = [] {
        Q_INIT_RESOURCE(shell_resources);
        return true;
    }();
    (void)registered;
}

namespace tallaroo {

QPixmap shell_picture(const QString& name) {
    register_shell_resources();
    return QPixmap(QStringLiteral(":/shell/") + name);
}

QPixmap splash_picture() {
    static const QPixmap picture = [] {
        QPixmap loaded = shell_picture(QStringLiteral("splash.png"));
        if (!loaded.isNull()) {
            return loaded;
        }
        // Without the bundled picture, a calm gradient still carries the white captions.
        QPixmap fallback(536, 284);
        QPainter p(&fallback);
        QLinearGradient gradient(0, 0, 0, 284);
        gradient.setColorAt(0, QColor(12, 40, 92));
        gradient.setColorAt(1, QColor(8, 96, 110));
        p.fillRect(fallback.rect(), gradient);
        return fallback;
    }();
    return picture;
}

namespace {
QLabel* caption(QWidget* parent, bool fit_to_text, const char* name, const QString& text,
                const QFont& font, int top, int height) {
    auto* label = new_label(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    set_design_font(label, font);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    const int design_width = splash_size.width();
    if (fit_to_text) {
        label->adjustSize();
        // The text's width in designed units, so that the label stays centred when zoomed.
        const double f = scale_of(parent);
        const int width = static_cast<int>(std::ceil(label->width() / f));
        place(label, (design_width - width) / 2, top, width, height);
    } else {
        place(label, 0, top, design_width, height);
    }
    // White captions stay readable over the bright parts of the map.
    const double f = scale_of(parent);
    auto* shadow = new QGraphicsDropShadowEffect(label);
    shadow->setBlurRadius(8 * f);
    shadow->setOffset(1 * f, 1 * f);
    shadow->setColor(QColor(0, 0, 0, 220));
    label->setGraphicsEffect(shadow);
    return label;
}
} // namespace

SplashCaptions add_splash_captions(QWidget* parent, bool fit_to_text, const char* maker_name,
                                   const char* product_name, const char* version_name,
                                   const char* company_name) {
    SplashCaptions captions;
    captions.maker = caption(parent, fit_to_text, maker_name, QStringLiteral("Kestrand Software's"),
                             make_font(QStringLiteral("Arial"), 14, true), 48, 30);
    captions.product =
        caption(parent, fit_to_text, product_name, QStringLiteral("Tallaroo"),
                make_font(QStringLiteral("Times New Roman"), 48, true, true), 82, 80);
    captions.version = caption(parent, fit_to_text, version_name, QStringLiteral("Version 2.0"),
                               make_font(QStringLiteral("Arial"), 12, true), 178, 24);
    captions.company =
        caption(parent, fit_to_text, company_name, QStringLiteral("Kestrand Software"),
                make_font(QStringLiteral("Arial"), 12), 206, 24);
    return captions;
}

StartupScreen::StartupScreen(ScreenContext& context, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), context_(context) {
    setObjectName(QStringLiteral("startup_form"));
    init_window_scale(this, splash_size, WindowRole::Fixed);
    setAccessibleName(QStringLiteral("Tallaroo is starting"));

    add_splash_captions(this, false, "maker_label", "product_label", "version_label",
                        "company_label");

    font_test_label_ = new_label(QStringLiteral("test font length"), this);
    font_test_label_->setObjectName(QStringLiteral("font_test_label"));
    font_test_label_->setFont(QApplication::font());
    font_test_label_->adjustSize();
    font_test_label_->hide();

    timer_.setInterval(1000);
    connect(&timer_, &QTimer::timeout, this, &StartupScreen::tick);
}

int StartupScreen::font_test_width() const {
    return text_width_device_pixels(font_test_label_->font(), font_test_label_->text(), this);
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

void StartupScreen::tick() {
    ++splash_ticks_;
    if (splash_ticks_ == 3) {
        timer_.stop();
        close();
        context_.navigator.open(ScreenId::SignIn);
    }
}

void StartupScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawPixmap(rect(), splash_picture_for(this));
}

QPixmap splash_picture_for(const QWidget* window) {
    if (is_designed_size(window)) {
        return splash_picture();
    }
    // Drawn once for each size a window asks for.
    static std::map<std::pair<int, int>, QPixmap> drawn;
    const double ratio = picture_ratio(window);
    const std::pair<int, int> key(scaled(splash_size.width(), ratio),
                                  scaled(splash_size.height(), ratio));
    auto found = drawn.find(key);
    if (found == drawn.end()) {
        const QPixmap best = best_picture(":/shell/splash.png", ratio);
        found = drawn
                    .emplace(key, picture_for_size(best.isNull() ? splash_picture() : best,
                                                   splash_size, window))
                    .first;
    }
    return found->second;
}

} // namespace tallaroo
