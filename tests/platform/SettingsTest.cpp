/*
 * Exercises the Qt-backed settings on real files and the font size of message boxes. Settings are
 * written by one object and read back by another, then tried on damaged contents and on paths that
 * must not be used as a settings file. In that last case choices live only in memory, which
 * kept_on_disk reports.
 */
#include "platform/QtServices.h"
#include "support/TempFolder.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace tallaroo {
namespace {

using testing::TempFolder;

QString path_of(const std::filesystem::path& p) {
    return QString::fromStdString(p.string());
}

TEST(QtSettings, KeepsAChoiceForTheNextRunInItsOwnFolder) {
    TempFolder folder;
    // Neither config nor tallaroo exists yet, so the settings have to create both folders for the
    // file to appear.
    const auto file = folder.path() / "config" / "tallaroo" / "tallaroo.conf";
    {
        // The inner block destroys this object before the file is looked for, so the second one
        // can learn the choices only from disk.
        QtSettings settings(path_of(file));
        EXPECT_TRUE(settings.kept_on_disk());
        EXPECT_EQ(settings.value("display/zoom"), std::nullopt);
        settings.set_value("display/zoom", "1.50");
        settings.set_value("startup/font_message_put_away/1920x1080@96", "yes");
    }
    ASSERT_TRUE(std::filesystem::is_regular_file(file));
    QtSettings again(path_of(file));
    EXPECT_EQ(again.value("display/zoom"), "1.50");
    EXPECT_EQ(again.value("startup/font_message_put_away/1920x1080@96"), "yes");
}

TEST(QtSettings, ADamagedFileGivesTheDefaultsWithoutFailing) {
    TempFolder folder;
    const auto file = folder.path() / "tallaroo.conf";
    // The length 12 is given because the text starts with a zero byte, at which a plain C string
    // would end.
    std::ofstream(file, std::ios::binary)
        << std::string("\0\xff[[[=\n\x01zoom", 12) << "\n[display]\nzoom=\n";
    QtSettings settings(path_of(file));
    // What a damaged file yields is left open; it only must not be a value nobody stored.
    EXPECT_NE(settings.value("display/zoom"), "1.50");
    settings.set_value("display/zoom", "2.00");
    EXPECT_EQ(settings.value("display/zoom"), "2.00");
}

TEST(QtSettings, LeavesALinkAFifoOrAHugeFileAloneAndKeepsChoicesForTheRun) {
    TempFolder folder;
    const auto target = folder.path() / "elsewhere.conf";
    std::ofstream(target) << "[display]\nzoom=3.00\n";
    const auto link = folder.path() / "link.conf";
    std::filesystem::create_symlink(target, link);
    const auto fifo = folder.path() / "fifo.conf";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto huge = folder.path() / "huge.conf";
    {
        std::ofstream out(huge);
        out << "[display]\nzoom=3.00\n";
        // The two lines above add 20 bytes, which puts the file past the largest size accepted.
        out << std::string(largest_settings_file, '#');
    }
    for (const auto& file : {link, fifo, huge}) {
        QtSettings settings(path_of(file));
        EXPECT_FALSE(settings.kept_on_disk()) << file;
        // The link's target and the huge file both hold a zoom of 3.00, so an empty answer shows
        // that neither was read.
        EXPECT_EQ(settings.value("display/zoom"), std::nullopt) << file;
        settings.set_value("display/zoom", "1.25");
        EXPECT_EQ(settings.value("display/zoom"), "1.25") << file;
    }
    // Nothing was written through the link.
    std::ifstream in(target);
    const std::string kept((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(kept, "[display]\nzoom=3.00\n");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
}

TEST(QtMessageBoxes, ABoxOverAZoomedWindowReadsAtTheWindowsSize) {
    QMessageBox plain;
    const double designed = QApplication::font(&plain).pointSizeF();
    QWidget window;
    window.show();
    // make_message_box is not handed a window, so this one must be active before a box is made.
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto at_one = make_message_box("Quit?", "Tallaroo", MessageIcon::Question,
                                   MessageButtons::YesNo, MessageAnswer::No);
    EXPECT_DOUBLE_EQ(at_one->font().pointSizeF(), designed);
    window.setProperty("tallaroo_scale", 2.0);
    auto zoomed = make_message_box("Quit?", "Tallaroo", MessageIcon::Question,
                                   MessageButtons::YesNo, MessageAnswer::No);
    EXPECT_DOUBLE_EQ(zoomed->font().pointSizeF(), 2 * designed);
}

} // namespace
} // namespace tallaroo
