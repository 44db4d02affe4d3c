// The yardstick for the start-up benchmark: the least a Qt Widgets program does to put a
// window on the screen, at the size of the game's splash.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(536, 284);
    window.show();
    return QApplication::exec();
}
