#pragma once

#include "AppContext.h"
#include "state/Navigator.h"

#include <QPointer>
#include <QWidget>
#include <map>
#include <memory>

namespace tallaroo {

class StartupForm;

// Owns the run: the game state, the services and the open windows. Screens open one another
// through it. Only one play screen is open at a time; help and About open beside it.
class App : public Navigator {
public:
    explicit App(Services services);
    ~App() override;

    // Start-up: the checks and the splash screen. False when the program must end now.
    bool start();

    void open(ScreenId screen) override;
    void close_help() override;
    bool help_open() const override;
    void end_program() override;

    AppContext& context() { return context_; }
    StartupForm* splash() const;
    // The window opened last for each kind (null once it has closed).
    QWidget* window(ScreenId screen) const;

private:
    AppContext context_;
    std::unique_ptr<StartupForm> splash_;
    std::map<ScreenId, QPointer<QWidget>> windows_;
};

// Builds the window of a screen, or null for a screen the program does not have.
QWidget* create_screen(ScreenId screen, AppContext& context);

} // namespace tallaroo
