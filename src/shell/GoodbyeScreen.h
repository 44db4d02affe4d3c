#pragma once

#include <QPixmap>
#include <QWidget>

class QPushButton;

namespace tallaroo {

struct ScreenContext;

// The last screen of every orderly end: leaving it, by "Exit" or the close box, ends the
// program at once. It is application-modal, so nothing but leaving is possible once it
// shows, and "Exit" is its default button: Enter leaves at once.
class GoodbyeScreen : public QWidget {
    Q_OBJECT
public:
    explicit GoodbyeScreen(ScreenContext& context, QWidget* parent = nullptr);

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    ScreenContext& context_;
    QPushButton* exit_ = nullptr;
    // The picture as last drawn for a zoomed window, and the ratio it was drawn for.
    QPixmap picture_;
    double picture_ratio_ = 0;
};

// The goodbye picture, with a painted stand-in when the program carries none.
QPixmap goodbye_picture();

} // namespace tallaroo
