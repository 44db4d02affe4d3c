#pragma once

#include <QWidget>
#include <array>

class QRadioButton;

class QMenuBar;
class QRadioButton;

namespace tallaroo {

struct ScreenContext;

// What a new player sees after signing in: study, play level one, or take the IQ test.
class WelcomeScreen : public QWidget {
    Q_OBJECT
public:
    explicit WelcomeScreen(ScreenContext& context, QWidget* parent = nullptr);

    // The choice of activity_optionbutton index 0 (study), 1 (level one) or 2 (IQ test).
    void choose_activity(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::array<QRadioButton*, 3> options_{};
    void choose_help(int topic);
    void exit_chosen();

    ScreenContext& context_;
    QMenuBar* menu_bar_ = nullptr;
    int menu_top_ = 0; // the menu bar's designed height
};

} // namespace tallaroo
