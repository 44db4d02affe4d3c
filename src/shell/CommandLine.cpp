/*
 * Turns the program's arguments into a CommandLine that says what to do, without doing any of it:
 * no text is printed and no file is opened here. The options are declared and registered first,
 * then parsed, then checked in a fixed order in which the first match or error returns. A caller
 * has to look at the action before it uses the other fields, since a failed command may already
 * have some of them filled.
 */
#include "CommandLine.h"

#include "PlayFolder.h"
#include "content/ClueCatalogue.h"
#include "scores/ScoreHistory.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

namespace tallaroo {

namespace {

// The toolkit's generic options, which the application object takes out of the arguments.
void add_toolkit_options(QCommandLineParser& parser) {
    // These take a value, and the parser must know it. In "-platform offscreen" the second word
    // would otherwise count as a file name and be refused further down.
    const char* with_value[] = {"platform",
                                "platformpluginpath",
                                "platformtheme",
                                "plugin",
                                "qwindowgeometry",
                                "qwindowicon",
                                "qwindowtitle",
                                "display",
                                "geometry",
                                "style",
                                "stylesheet",
                                "session",
                                "name",
                                "title",
                                "qmljsdebugger",
                                "visual"};
    // These stand alone; declared with a value, they would swallow the argument after them.
    const char* flags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};
    for (const char* name : with_value) {
        // The third argument names the value, and that is what makes the option expect one. An
        // option missing from both lists makes parse() fail as unknown.
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : flags) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

} // namespace

// Help and version win over the checks that follow them, but not over a parse error: --help beside
// an unknown option still fails. With long-option reading, -h and -v work as one-letter names,
// while -hv is taken as a single unknown option and not as the two together.
CommandLine parse_command_line(const QStringList& arguments, const QString& version) {
    QCommandLineParser parser;
    // The toolkit's options start with one dash: read every option as a long one.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Wrapped by hand: the parser wraps the options only.
    parser.setApplicationDescription(
        QStringLiteral("Tallaroo, a quiz game about the fifty United States: read the state\n"
                       "essays, play the matching game in seven levels or take the IQ test.\n"
                       "\n"
                       "The score history (%2) is kept in the play folder: the folder\n"
                       "named by --play or %3; else the folder Tallaroo is started from,\n"
                       "when it holds a clue catalogue (%1) or a score history;\n"
                       "else ${XDG_DATA_HOME:-~/.local/share}/tallaroo. A class shares one\n"
                       "history by starting Tallaroo in one folder or pointing at it.\n"
                       "\n"
                       "Each content file (the catalogue, essays, pictures and sounds) is\n"
                       "read from the play folder when it is there, so a teacher's own file\n"
                       "comes first; else from the folder named by --content or %4; else\n"
                       "from the installed content.")
            .arg(QString::fromLatin1(catalogue_file_name), QString::fromLatin1(history_file_name),
                 QString::fromLatin1(play_folder_variable),
                 QString::fromLatin1(content_folder_variable)));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help and ends."));
    const QCommandLineOption show_version({QStringLiteral("v"), QStringLiteral("version")},
                                          QStringLiteral("Shows the version and ends."));
    const QCommandLineOption content(
        QStringLiteral("content"),
        QStringLiteral("Plays on the clue catalogue, essays, pictures and sounds in <folder> (a "
                       "teacher's own clue set, say); a file it lacks comes from the installed "
                       "content, and one in the play folder comes first. The score history "
                       "stays in the play folder. The environment variable %1 does the same.")
            .arg(QString::fromLatin1(content_folder_variable)),
        QStringLiteral("folder"));
    const QCommandLineOption report_screens(
        QStringLiteral("report-screens"),
        QStringLiteral("Writes the name of each screen to standard output as it opens, for "
                       "scripts that check the program."));
    const QCommandLineOption report(
        QStringLiteral("report"),
        QStringLiteral("Opens the class report of the play folder's score history: every "
                       "pupil's games, best scores, averages and ranks per level, with charts, "
                       "to print or save as PDF or CSV. No sign-in."));
    const QCommandLineOption output(
        QStringLiteral("output"),
        QStringLiteral("With --report: writes the report to <file> instead, as a spreadsheet "
                       "(a name ending in .csv) or a document (.pdf), and ends; no display is "
                       "needed."),
        QStringLiteral("file"));
    // The help text lists the options in the order they are added here, so this sequence is what
    // the reader sees.
    parser.addOption(help);
    parser.addOption(show_version);
    const QCommandLineOption play(
        QStringLiteral("play"),
        QStringLiteral("Plays in <folder>: keeps the score history there and reads any content "
                       "file it holds before the others (a class's shared folder, say). The "
                       "environment variable %1 does the same.")
            .arg(QString::fromLatin1(play_folder_variable)),
        QStringLiteral("folder"));
    parser.addOption(play);
    parser.addOption(content);
    parser.addOption(report_screens);
    parser.addOption(report);
    parser.addOption(output);
    add_toolkit_options(parser);

    // Starts as Play with empty folders, which is what a bare command line returns.
    CommandLine command;
    // parse() reports a mistake through its result and errorText(), whereas process() would print
    // and end the program itself, and needs an application object.
    if (!parser.parse(arguments)) {
        command.action = CommandLine::Action::Fail;
        command.text = parser.errorText();
        return command;
    }
    if (parser.isSet(help)) {
        command.action = CommandLine::Action::ShowHelp;
        command.text = parser.helpText();
        // Without an application object the parser cannot know the program's name.
        command.text.replace(QStringLiteral("<executable_name>"), QStringLiteral("tallaroo"));
        return command;
    }
    if (parser.isSet(show_version)) {
        command.action = CommandLine::Action::ShowVersion;
        command.text = QStringLiteral("tallaroo %1\n"
                                      "Copyright (C) 2026 Kestrand Software\n"
                                      "\n"
                                      "The program is under the MIT licence, its content under "
                                      "CC BY 4.0.\n")
                           .arg(version);
        return command;
    }
    // Whatever is left over after the options is refused, with all the stray words joined in the
    // message.
    if (!parser.positionalArguments().isEmpty()) {
        command.action = CommandLine::Action::Fail;
        command.text = QStringLiteral("Tallaroo takes no file names: %1")
                           .arg(parser.positionalArguments().join(QLatin1Char(' ')));
        return command;
    }
    if (parser.isSet(play)) {
        command.play_folder = parser.value(play);
        // An empty play_folder means "not given" to the caller, so an explicit empty value, as in
        // "--play=", has to fail here or it would pass unnoticed. When the option is repeated, the
        // last value counts.
        if (command.play_folder.isEmpty()) {
            command.action = CommandLine::Action::Fail;
            command.text = QStringLiteral("--play needs the name of a folder.");
            return command;
        }
    }
    if (parser.isSet(content)) {
        command.content_folder = parser.value(content);
        // Refused for the same reason as an empty --play.
        if (command.content_folder.isEmpty()) {
            command.action = CommandLine::Action::Fail;
            command.text = QStringLiteral("--content needs the name of a folder.");
            return command;
        }
    }
    command.report_screens = parser.isSet(report_screens);
    // Without --report the file name would have no effect, so the mistake is told instead of
    // starting the game.
    if (parser.isSet(output) && !parser.isSet(report)) {
        command.action = CommandLine::Action::Fail;
        command.text = QStringLiteral("--output writes the class report: give --report as well.");
        return command;
    }
    if (parser.isSet(report)) {
        command.action = CommandLine::Action::Report;
        // Empty when --output is absent, which selects the report's window.
        command.report_output = parser.value(output);
        // The ending is compared in lower case only for the check: "Class.PDF" passes, and
        // report_output keeps the spelling given.
        const QString lower = command.report_output.toLower();
        // The test for --output lets a plain --report through with its empty name. An explicit
        // empty name has neither ending and fails, so it cannot be mistaken for a request for the
        // window.
        if (parser.isSet(output) &&
            !(lower.endsWith(QLatin1String(".csv")) || lower.endsWith(QLatin1String(".pdf")))) {
            command.action = CommandLine::Action::Fail;
            command.text = QStringLiteral("--output needs a file name ending in .csv or .pdf: %1")
                               .arg(command.report_output);
            return command;
        }
    }
    return command;
}

} // namespace tallaroo
