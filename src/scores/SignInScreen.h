#pragma once

#include "state/ScreenId.h"
#include "ui/WindowScale.h"

#include <QPixmap>
#include <QWidget>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tallaroo {

struct ScreenContext;

// The sign-in screen: a new player types a name, a returning player picks his from the list
// and goes straight back to the level and subject of his last game.
class SignInScreen : public QWidget {
    Q_OBJECT
public:
    explicit SignInScreen(ScreenContext& context, QWidget* parent = nullptr);

    void sign_in_new_player();
    // The entry selected in the list; nothing when none is.
    void sign_in_known_player();
    bool closing_by_program() const { return closing_by_program_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refuse(const char* text, const char* title);
    void exit_clicked();
    void finish_sign_in_to(ScreenId next);
    // The player's "More time" as the box shows it, into the game state and his settings.
    void keep_more_time();

    ScreenContext& context_;
    ScaledPicture background_;
    QLineEdit* name_box_ = nullptr;
    QPushButton* ok_button_ = nullptr;
    QListWidget* name_list_ = nullptr;
    QComboBox* more_time_box_ = nullptr;
    bool closing_by_program_ = false;
};

} // namespace tallaroo
