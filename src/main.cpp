#include "content/Sounds.h"
#include "platform/QtServices.h"
#include "platform/RandomSource.h"
#include "shell/App.h"
#include "ui/Widgets.h"

#include <QApplication>
#include <vector>

int main(int argc, char** argv) {
    using namespace tallaroo;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tallaroo"));
    apply_interface_fonts();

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
