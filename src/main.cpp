/*
 * Turns the command line into one of several runs: print help or the version, write or show the
 * class report, or play. The report and the game choose their play folder from the same inputs,
 * but the game also prepares that folder and moves into it, while the report only builds a path
 * from it. Play needs its steps in order: the application object, the play folder, the services,
 * the shell that uses them, then the event loop. Failures handled here end with status 1, a
 * rejected command line with 2.
 */
#include "BuildInfo.h"
#include "content/Sounds.h"
#include "platform/ContentFiles.h"
#include "platform/Cp1252.h"
#include "platform/QtServices.h"
#include "platform/RandomSource.h"
#include "report/ClassReport.h"
#include "report/ReportCsv.h"
#include "report/ReportPainting.h"
#include "report/ReportServices.h"
#include "report/ReportTexts.h"
#include "report/ReportWindow.h"
#include "shell/App.h"
#include "shell/CommandLine.h"
#include "shell/PlayFolder.h"
#include "ui/Accessibility.h"
#include "ui/Widgets.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

// Runs before any application object exists, so the arguments are decoded here from the local
// encoding. The program's own name stays in the list as its first entry.
QStringList arguments_of(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    return arguments;
}

std::string environment(const char* name) {
    // getenv gives null for an unset variable, and a std::string must not be built from null.
    // Unset and set-but-empty therefore look the same to callers.
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

// The option wins over the variable; an empty option counts as not given. The option goes back to
// the bytes the file system uses, while the variable's bytes are passed on unchanged.
std::string option_or_environment(const QString& option, const char* variable) {
    return option.isEmpty() ? environment(variable) : QFile::encodeName(option).toStdString();
}

// Must run before the working folder is changed, because the current one is among the inputs.
tallaroo::PlayFolderInputs play_folder_inputs(const tallaroo::CommandLine& command) {
    using namespace tallaroo;
    std::error_code error;
    PlayFolderInputs inputs;
    // The overload with an error code does not throw: if the current folder cannot be determined,
    // for instance because it was deleted, the path is left empty.
    inputs.working_folder = std::filesystem::current_path(error);
    inputs.chosen_play = option_or_environment(command.play_folder, play_folder_variable);
    inputs.chosen_content = option_or_environment(command.content_folder, content_folder_variable);
    inputs.installed_content =
        installed_content_folder(running_program_file(), build_info::content_from_program);
    inputs.xdg_data_home = environment("XDG_DATA_HOME");
    inputs.home = home_folder();
    return inputs;
}

// Chooses the play folder, makes it ready and makes it the working folder, before anything of
// the game is read: from then on the history is opened by its bare name, and each content
// file in the play folder or else in the content folders. Returns what went wrong, empty when
// nothing did.
std::string enter_play_folder(const tallaroo::CommandLine& command) {
    using namespace tallaroo;
    std::error_code error;
    // Kept in a variable because the inputs serve twice, for choosing the folder and for preparing
    // it, and both must see the working folder from before the change below.
    const PlayFolderInputs inputs = play_folder_inputs(command);
    const PlayFolder play = choose_play_folder(inputs);
    if (!play.ok()) {
        return play.error;
    }
    std::string problem = prepare_play_folder(play, inputs.installed_content);
    // The process moves only into a folder that was prepared without a problem. The change holds
    // for the whole process, so relative names opened later resolve there.
    if (problem.empty()) {
        std::filesystem::current_path(play.folder, error);
        if (error) {
            problem = "Tallaroo could not open its play folder \"" + play.folder.string() +
                      "\": " + error.message() + ".";
        }
    }
    std::vector<std::string> content;
    for (const auto& folder : play.content_folders) {
        content.push_back(folder.string());
    }
    set_content_folders(std::move(content));
    return problem;
}

// The theme's icon where a desktop offers one, else the installed PNGs beside the program.
QIcon program_icon(const std::string& id_text = tallaroo::build_info::app_id) {
    using namespace tallaroo;
    const QString id = QString::fromStdString(id_text);
    QIcon icon = QIcon::fromTheme(id);
    if (!icon.isNull()) {
        return icon;
    }
    const std::filesystem::path icons =
        installed_content_folder(running_program_file(), build_info::icons_from_program);
    // Each size has its own folder, so a size of 48 is looked up as 48x48/apps/ plus the id and
    // ".png". Sizes without a file are skipped, and with none found the icon stays null.
    for (const int size : build_info::icon_sizes) {
        const std::string side = std::to_string(size);
        const std::filesystem::path file =
            icons / (side + "x" + side) / "apps" / (id_text + ".png");
        std::error_code error;
        if (std::filesystem::is_regular_file(file, error)) {
            icon.addFile(QFile::decodeName(file.string().c_str()), QSize(size, size));
        }
    }
    return icon;
}

// The class report of the history the game would play with: written to a file and ended, with
// no display, or shown in its window. The play folder is only read: nothing is made in it.
int run_class_report(int argc, char** argv, const tallaroo::CommandLine& command) {
    using namespace tallaroo;
    const PlayFolder play = choose_play_folder(play_folder_inputs(command));
    // The working folder is left alone here, so the history needs its path through the play folder
    // rather than its bare name. It is used only after play.ok() has been checked in either branch
    // below.
    const std::string history = (play.folder / history_file_name).string();
    QtClock clock;

    if (!command.report_output.isEmpty()) {
        if (!play.ok()) {
            std::fprintf(stderr, "tallaroo: %s\n", play.error.c_str());
            return 1;
        }
        const ClassReport report = read_class_report(history);
        // A missing history is reported but does not end the run: the output file is still written
        // and the status can be 0. Other read failures stop here with 1.
        if (report.status == FileStatus::Missing) {
            std::fprintf(stderr, "tallaroo: no game has been recorded in %s yet.\n",
                         play.folder.c_str());
        } else if (report.status != FileStatus::Ok) {
            std::fprintf(stderr, "tallaroo: could not read the score history file %s: %s.\n",
                         history.c_str(), describe(report.status).c_str());
            return 1;
        }
        // The summary is CP-1252 text, so it is converted before it reaches the terminal.
        if (report.left_out() > 0) {
            std::fprintf(stderr, "tallaroo: %s\n",
                         cp1252_to_utf8(left_out_summary(report)).c_str());
        }
        const QString output = command.report_output;
        std::string problem;
        // The name's ending picks the format, in either case: "marks.CSV" becomes a spreadsheet,
        // while "marks.txt" or a name with no ending becomes a PDF.
        if (output.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive)) {
            // A spreadsheet needs no toolkit at all.
            problem = save_file(QFile::encodeName(output).toStdString(),
                                class_report_csv(report, all_pupils(report)));
        } else {
            // Pages are laid out with fonts but shown nowhere: no display is asked for.
            qputenv("QT_QPA_PLATFORM", "offscreen");
            // The platform is picked when this object is constructed, so the variable above has to
            // be set first.
            QGuiApplication app(argc, argv);
            const Date today = clock.today();
            // The date is padded to a fixed width: year 2024, month 3, day 5 gives 2024-03-05.
            const ReportHeading heading{
                QString::fromLocal8Bit(history.c_str()),
                QString::asprintf("%04d-%02d-%02d", today.year, today.month, today.day)};
            problem = write_report_pdf(output, report, all_pupils(report), heading).toStdString();
        }
        if (!problem.empty()) {
            std::fprintf(stderr, "tallaroo: %s\n", problem.c_str());
            return 1;
        }
        return 0;
    }

    QApplication app(argc, argv);
    // The window gets an id of its own, used both as the desktop file name and to look up its
    // icon, so a desktop can tell it from the game.
    const std::string report_id = std::string(build_info::app_id) + ".Report";
    QApplication::setApplicationName(QStringLiteral("Tallaroo"));
    QApplication::setApplicationVersion(QString::fromLatin1(build_info::version));
    QGuiApplication::setDesktopFileName(QString::fromStdString(report_id));
    QApplication::setWindowIcon(program_icon(report_id));
    apply_interface_fonts();
    install_accessibility();
    QtMessageBoxes messages;
    // Checked only now because a message box needs the application object. With an output file the
    // same error goes to stderr instead.
    if (!play.ok()) {
        messages.show(play.error, report_window_title, MessageIcon::Critical, MessageButtons::Ok,
                      MessageAnswer::Ok);
        return 1;
    }
    QtReportPrinter printer;
    QtReportDialogs dialogs;
    QtSettings settings;
    // The services are locals declared before the window, so they are destroyed after it, and
    // exec() below keeps them all in place while the window is in use.
    ReportWindow window(ReportServices{clock, messages, printer, dialogs, settings}, history);
    window.show();
    window.raise();
    window.activateWindow();
    return QApplication::exec();
}

} // namespace

int main(int argc, char** argv) {
    using namespace tallaroo;
    const CommandLine command =
        parse_command_line(arguments_of(argc, argv), QString::fromLatin1(build_info::version));
    // Every action but Play returns from this switch, before the game's application object is
    // made, so help, the version and command line errors need no display.
    switch (command.action) {
    case CommandLine::Action::ShowHelp:
    case CommandLine::Action::ShowVersion:
        std::fputs(command.text.toLocal8Bit().constData(), stdout);
        return 0;
    case CommandLine::Action::Fail:
        std::fprintf(stderr, "tallaroo: %s\nTry 'tallaroo --help' for more information.\n",
                     command.text.toLocal8Bit().constData());
        return 2;
    case CommandLine::Action::Report:
        return run_class_report(argc, argv, command);
    case CommandLine::Action::Play:
        break;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tallaroo"));
    QApplication::setApplicationVersion(QString::fromLatin1(build_info::version));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(build_info::app_id));
    apply_interface_fonts();
    install_accessibility();

    QtMessageBoxes messages;
    // Has to come before the shell is built, since it sets both the working folder and the content
    // folders that later reads depend on. An empty string means success.
    if (const std::string problem = enter_play_folder(command); !problem.empty()) {
        messages.show(problem + "\n\nTallaroo will now close.", "Tallaroo cannot start",
                      MessageIcon::Critical, MessageButtons::Ok, MessageAnswer::Ok);
        return 1;
    }

    // The sounds are read as the other content is, the play folder's own first, when the
    // splash is up.
    QtClock clock;
    StdRandomSource random;
    const std::filesystem::path audio_module =
        installed_content_folder(running_program_file(), build_info::audio_module_from_program);
    // The player gets a function that opens the audio module, not an opened module. The function
    // holds its own copy of the path.
    QtSoundPlayer sound(std::vector<std::string>(all_sound_files.begin(), all_sound_files.end()),
                        [audio_module] { return open_audio_module(audio_module); });
    QtPrinter printer;
    QtSettings settings;

    // Declared after the services it is given, so it is destroyed before them.
    App shell(Services{clock, random, sound, printer, messages, settings});
    if (command.report_screens) {
        // Flushed after each line because stdout is buffered when it goes to a pipe, and a program
        // reading it would otherwise see the screens late.
        shell.report_screens_to([](const QString& screen) {
            std::printf("%s\n", screen.toLocal8Bit().constData());
            std::fflush(stdout);
        });
    }
    // When start() returns false the program ends with status 0 without entering the event loop,
    // so the deferred work below is never queued.
    if (!shell.start()) {
        return 0;
    }
    // What the splash does not need waits until it is on the screen: the icon's eight
    // pictures, the sound server and the sound files.
    QTimer::singleShot(0, &app, [&sound] {
        // Runs once exec() is processing events. Holding sound by reference works because it lives
        // in main until exec() has returned.
        QApplication::setWindowIcon(program_icon());
        sound.prepare();
    });
    return QApplication::exec();
}
