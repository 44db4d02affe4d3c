#pragma once

#include <QString>
#include <QStringList>

namespace tallaroo {

// What the command line asks for. It is read before the application object exists, so that
// --help and --version work without a display; the toolkit's own options (-platform, -style
// and the like) are let through for it.
struct CommandLine {
    enum class Action { Play, ShowHelp, ShowVersion, Fail, Report };

    Action action = Action::Play;
    QString play_folder;    // --play, empty when not given
    QString content_folder; // --content, empty when not given
    bool report_screens = false;
    // Report: the class report, in its window, or written to this file (.csv or .pdf) with no
    // window at all when it is not empty.
    QString report_output;
    QString text; // the help or version text, or what is wrong with the command line
};

// arguments: the program's name first, as main() gets them.
CommandLine parse_command_line(const QStringList& arguments, const QString& version);

} // namespace tallaroo
