#include "ui/Accessibility.h"
#include "ui/Widgets.h"

#include <QApplication>
#include <QByteArray>
#include <gtest/gtest.h>

// Widget tests need one QApplication for the whole run, with the program's interface font.
// Each --env=NAME=VALUE argument sets a variable before Qt starts: the build passes a test's
// environment this way (a display at 120 dpi, twice the device pixels).
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        const qsizetype equals = argument.indexOf('=', 6);
        if (argument.startsWith("--env=") && equals > 6) {
            qputenv(argument.mid(6, equals - 6).constData(), argument.mid(equals + 1));
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    // The build lists the tests by running this program, without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    tallaroo::apply_interface_fonts();
    tallaroo::install_accessibility();
    return RUN_ALL_TESTS();
}
