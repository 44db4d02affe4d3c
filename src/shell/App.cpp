#include "App.h"

#include "StartupScreen.h"
#include "ui/WindowScale.h"

#include <QCoreApplication>
#include <utility>

namespace tallaroo {

App::App(Services services) : context_(services, *this), screens_(context_) {
    set_display_settings(&context_.services.settings);
}

App::~App() {
    set_display_settings(nullptr);
    for (auto& [id, window] : windows_) {
        delete window.data();
    }
}

bool App::start() {
    splash_ = std::make_unique<StartupScreen>(context_);
    if (!splash_->run_opening_steps()) {
        return false;
    }
    splash_->show_splash();
    if (report_) {
        report_(splash_->objectName());
    }
    return true;
}

void App::report_screens_to(std::function<void(const QString&)> report) {
    report_ = std::move(report);
}

StartupScreen* App::splash() const {
    return splash_.get();
}

QWidget* App::window(ScreenId screen) const {
    const auto found = windows_.find(screen);
    return found == windows_.end() ? nullptr : found->second.data();
}

void App::open(ScreenId screen) {
    if (screen == ScreenId::None) {
        return;
    }
    // Help, About and goodbye are one window each. The play screens close an open help screen
    // before they ask for one; any other ask while one is open brings it to the front as it is.
    if (screen == ScreenId::Help || screen == ScreenId::About || screen == ScreenId::Goodbye) {
        QWidget* open_already = window(screen);
        if (open_already != nullptr && open_already->isVisible()) {
            open_already->raise();
            open_already->activateWindow();
            return;
        }
    }
    QWidget* widget = screens_.create(screen);
    if (widget == nullptr) {
        return;
    }
    widget->setAttribute(Qt::WA_DeleteOnClose);
    windows_[screen] = widget;
    const QString name = widget->objectName();
    widget->show();
    widget->raise();
    widget->activateWindow();
    if (report_) {
        report_(name);
    }
}

void App::close_help() {
    if (QWidget* help = window(ScreenId::Help)) {
        help->close();
    }
}

bool App::help_open() const {
    const QWidget* help = window(ScreenId::Help);
    return help != nullptr && help->isVisible();
}

void App::end_program() {
    // Leaves the event loop at once: no window's close handler runs, nothing is asked.
    for (auto& [id, window] : windows_) {
        if (window) {
            window->hide();
        }
    }
    QCoreApplication::exit(0);
}

} // namespace tallaroo
