#pragma once

#include "state/ScreenId.h"
#include "ui/PlayContext.h"
#include "ui/PlayMenus.h"

#include <QColor>
#include <QMenuBar>
#include <functional>

class QAction;
class QCloseEvent;

namespace tallaroo {

// The menu bar every play screen shares: Level, Subject, Settings > Sound > On / Off, Help and
// Exit, with the captions and object names of the given screen. It carries out the menus
// itself: a Level or Subject entry calls clear_running_values, sets the screen's close flag,
// closes the screen and opens the screen for the level; Help and About open beside it; Exit
// asks the quit question and ends on the goodbye screen.
class PlayMenuBar : public QMenuBar {
    Q_OBJECT
public:
    struct Hooks {
        // Clears the screen's running values (game total and round score, page counters,
        // question number and score).
        std::function<void()> clear_running_values;
        // show_scores_form's own closing_by_program flag; unused on the other screens, whose
        // flag is the game state's switching_screens.
        std::function<void(bool)> set_closing_by_program;
        std::function<bool()> closing_by_program;
    };

    PlayMenuBar(ScreenId kind, PlayContext context, QWidget* screen, Hooks hooks);

    // Sets the check marks from the game state (sound, level, subject).
    void update_check_marks();

    // For the screen's closeEvent: decides whether a close by the user goes ahead, asking the
    // quit question where the screen's rules say so (Yes opens the goodbye screen).
    void handle_close_event(QCloseEvent* event);

    QAction* level_entry(int index) const;   // 0..8
    QAction* subject_entry(int index) const; // 0..7
    QAction* sound_entry(int index) const;   // 0 On, 1 Off

    ScreenId kind() const { return kind_; }

private:
    void choose_level(int entry);
    void choose_subject(int subject);
    void choose_sound(bool on);
    void choose_help(int topic);
    void choose_exit();
    void switch_to_level_screen();
    // The flag that tells the screen's close handler the program is closing it.
    void set_program_closing_flag(bool for_exit);

    ScreenId kind_;
    PlayContext context_;
    QWidget* screen_;
    Hooks hooks_;
    QAction* levels_[level_entry_count] = {};
    QAction* subjects_[subject_entry_count] = {};
    QAction* sounds_[2] = {};
};

// Lays out a play screen: the menu bar above a client area of a fixed size (filled with the
// back colour when one is given), the window sized to fit them. Gives the client area.
QWidget* add_play_client_area(QWidget* window, PlayMenuBar* menu_bar, const QString& name,
                              QSize size, const QColor& back = QColor());

} // namespace tallaroo
