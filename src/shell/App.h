#pragma once

#include "ScreenFactory.h"
#include "state/Navigator.h"
#include "ui/ScreenContext.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>

namespace tallaroo {

class StartupScreen;

// Owns the run: the game state, the services, the screens' running values and the open windows.
// Screens open one another through it. Only one play screen is open at a time; help and About open
// beside it.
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

    // Told the object name of each screen as it is shown, the splash screen included.
    void report_screens_to(std::function<void(const QString&)> report);

    ScreenContext& context() { return context_; }
    ScreenFactory& screens() { return screens_; }
    StartupScreen* splash() const;
    // The window opened last for each kind (null once it has closed).
    QWidget* window(ScreenId screen) const;

private:
    ScreenContext context_;
    ScreenFactory screens_;
    std::unique_ptr<StartupScreen> splash_;
    std::map<ScreenId, QPointer<QWidget>> windows_;
    std::function<void(const QString&)> report_;
};

} // namespace tallaroo
