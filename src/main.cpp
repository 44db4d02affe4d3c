#include "content/Sounds.h"
#include "shell/App.h"
#include "ui/QtServices.h"
#include "ui/RandomSource.h"
#include "ui/Widgets.h"

#include <QApplication>
#include <vector>

int main(int argc, char** argv) {
    using namespace tallaroo;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tallaroo"));
    QApplication::setFont(default_interface_font());
    // Menus and message boxes read better a little larger than the small interface font.
    QApplication::setFont(make_font(QStringLiteral("Arial"), 9), "QMenuBar");
    QApplication::setFont(make_font(QStringLiteral("Arial"), 9), "QMenu");
    QApplication::setFont(make_font(QStringLiteral("Arial"), 9), "QMessageBox");

    QtClock clock;
    StdRandomSource random;
    QtSoundPlayer sound(std::vector<std::string>(all_sound_files.begin(), all_sound_files.end()));
    QtPrinter printer;
    QtMessageBoxes messages;

    App shell(Services{clock, random, sound, printer, messages});
    if (!shell.start()) {
        return 0;
    }
    return QApplication::exec();
}
