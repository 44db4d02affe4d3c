#pragma once

#include <QWidget>

namespace tallaroo {

struct AppContext;

// The last screen of every orderly end: leaving it, by "Exit" or the close box, ends the
// program at once.
class GoodByeForm : public QWidget {
    Q_OBJECT
public:
    explicit GoodByeForm(AppContext& context, QWidget* parent = nullptr);

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    AppContext& context_;
};

// The goodbye picture, with a painted stand-in when the program carries none.
QPixmap goodbye_picture();

} // namespace tallaroo
