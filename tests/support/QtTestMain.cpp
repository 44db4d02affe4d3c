#include "ui/Accessibility.h"
#include "ui/Widgets.h"

#include <QApplication>
#include <gtest/gtest.h>

// Widget tests need one QApplication for the whole run, with the program's interface font.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // The build lists the tests by running this program, without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    tallaroo::apply_interface_fonts();
    tallaroo::install_accessibility();
    return RUN_ALL_TESTS();
}
