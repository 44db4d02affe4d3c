#pragma once

#include "StudyPage.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace tallaroo {

struct ScreenContext;
class PlayMenuBar;
class RichTextBox;

// states_ez_study: one essay page of the study level. Each opening shows the next state of
// the subject; "Next Essay" closes the screen and opens it again.
class StudyScreen : public QWidget {
    Q_OBJECT
public:
    explicit StudyScreen(ScreenContext& context, QWidget* parent = nullptr);

    const StudyPage& page() const { return page_; }
    PlayMenuBar* menu_bar() const { return menu_bar_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void show_picture();
    void build_controls();
    void show_page();
    void play_again();
    void play_first_level();
    void print_essay();

    ScreenContext& context_;
    StudyPage page_;
    PlayMenuBar* menu_bar_ = nullptr;
    QWidget* client_ = nullptr;
    QWidget* shape1_ = nullptr;
    QLabel* capsule_title_ = nullptr;
    QLabel* image1_ = nullptr;
    RichTextBox* fact_list_rich_ = nullptr;
    QPushButton* print_essay_command_ = nullptr;
    QPushButton* play_again_command_ = nullptr;
    QPushButton* play_first_level_command_ = nullptr;
    QLabel* game_level_label_ = nullptr;
    QLabel* problem_number_label_ = nullptr;
};

} // namespace tallaroo
