#pragma once

#include <QWidget>

class QLabel;

namespace tallaroo {

struct ScreenContext;

// The splash picture and captions again; a click on the picture, the product name or the
// maker's line closes it, and so does Escape.
class AboutScreen : public QWidget {
    Q_OBJECT
public:
    explicit AboutScreen(ScreenContext& context, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* version_label_ = nullptr;
    QLabel* company_label_ = nullptr;
};

} // namespace tallaroo
