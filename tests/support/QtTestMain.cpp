#include "ui/Widgets.h"

#include <QApplication>
#include <gtest/gtest.h>

// Widget tests need one QApplication for the whole run, with the program's interface font.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    QApplication::setFont(tallaroo::default_interface_font());
    return RUN_ALL_TESTS();
}
