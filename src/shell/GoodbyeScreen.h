#pragma once

#include <QWidget>

namespace tallaroo {

struct ScreenContext;

// The last screen of every orderly end: leaving it, by "Exit" or the close box, ends the
// program at once.
class GoodbyeScreen : public QWidget {
    Q_OBJECT
public:
    explicit GoodbyeScreen(ScreenContext& context, QWidget* parent = nullptr);

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    ScreenContext& context_;
};

// The goodbye picture, with a painted stand-in when the program carries none.
QPixmap goodbye_picture();

} // namespace tallaroo
