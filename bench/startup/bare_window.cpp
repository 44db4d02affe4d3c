// The yardstick for the start-up benchmark: the least a Qt Widgets program does to put a
// window on the screen, at the size of the game's splash. With --measure-text it first
// measures a text in the interface font, as the game's font check must before its first
// window, which loads the font database.
#include <QApplication>
#include <QFontMetrics>
#include <QWidget>
#include <cstring>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "--measure-text") == 0) {
        QFont font(QStringLiteral("Arial"));
        font.setPointSizeF(7.5);
        volatile int width =
            QFontMetrics(font).horizontalAdvance(QStringLiteral("test font length"));
        (void)width;
    }
    QWidget window;
    window.resize(536, 284);
    window.show();
    return QApplication::exec();
}
