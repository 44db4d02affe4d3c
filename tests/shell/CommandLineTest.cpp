/*
 * Feeds argument lists to the command line parser and compares the command it returns: the action,
 * the folders, the report output and the text. Two tests are tables whose rows each go through the
 * local parse(), which supplies the program path and a fixed version, and a failed check in them
 * prints the arguments of its row. The last two tests read only the text produced for help and for
 * the version.
 */
#include "shell/CommandLine.h"

#include <gtest/gtest.h>

namespace tallaroo {
namespace {

using Action = CommandLine::Action;

CommandLine parse(QStringList arguments) {
    // The parser gets a full argument list, whose first entry is the program's own path; without
    // it the first real argument of a row would stand in that place. The list is taken by value,
    // so the tables keep their rows unchanged.
    arguments.prepend(QStringLiteral("/usr/bin/tallaroo"));
    return parse_command_line(arguments, QStringLiteral("9.8.7"));
}

TEST(CommandLine, ReadsEachOfItsOptions) {
    struct Case {
        QStringList arguments;
        Action action;
        QString content;
        bool report_screens;
        // Defaulted so that only the rows about --play have to give a folder; the others expect it
        // to stay empty.
        QString play = {};
    };
    const Case cases[] = {
        {{}, Action::Play, {}, false},
        {{"--help"}, Action::ShowHelp, {}, false},
        {{"-h"}, Action::ShowHelp, {}, false},
        {{"--version"}, Action::ShowVersion, {}, false},
        {{"-v"}, Action::ShowVersion, {}, false},
        {{"--content", "/srv/class"}, Action::Play, "/srv/class", false},
        {{"--content=../class"}, Action::Play, "../class", false},
        {{"--report-screens"}, Action::Play, {}, true},
        // The toolkit's own options are left for it, values and all.
        {{"-platform", "offscreen", "-style=fusion", "-reverse", "--report-screens"},
         Action::Play,
         {},
         true},
        {{"--bogus"}, Action::Fail, {}, false},
        {{"statesclu_numb.txt"}, Action::Fail, {}, false},
        {{"--play", "/srv/class"}, Action::Play, {}, false, "/srv/class"},
        {{"--play=.", "--content", "own"}, Action::Play, "own", false, "."},
        {{"--play"}, Action::Fail, {}, false},
        {{"--play="}, Action::Fail, {}, false},
        {{"--content"}, Action::Fail, {}, false},
        {{"--content="}, Action::Fail, {}, false},
    };
    for (const Case& c : cases) {
        const CommandLine command = parse(c.arguments);
        const std::string given = c.arguments.join(' ').toStdString();
        EXPECT_EQ(command.action, c.action) << given;
        EXPECT_EQ(command.content_folder, c.content) << given;
        EXPECT_EQ(command.play_folder, c.play) << given;
        EXPECT_EQ(command.report_screens, c.report_screens) << given;
        // A refused command line has to come with a message, but the table leaves its wording
        // free.
        if (c.action == Action::Fail) {
            EXPECT_FALSE(command.text.isEmpty()) << given;
        }
    }
}

TEST(CommandLine, ReadsTheClassReportAndWhereItIsWritten) {
    // An output file is accepted only along with --report, in either order. The ending counts too:
    // class.csv and a .PDF in capitals pass, class.txt fails. With --report alone the output stays
    // empty.
    const struct {
        QStringList arguments;
        Action action;
        QString output;
    } cases[] = {
        {{"--report"}, Action::Report, {}},
        {{"--report", "--output", "class.csv"}, Action::Report, "class.csv"},
        {{"--output=/tmp/Class 4B.PDF", "--report"}, Action::Report, "/tmp/Class 4B.PDF"},
        {{"--report", "--content", "/srv/class"}, Action::Report, {}},
        {{"--output", "class.csv"}, Action::Fail, {}},
        {{"--report", "--output", "class.txt"}, Action::Fail, {}},
        {{"--report", "--output"}, Action::Fail, {}},
        {{"--report", "--output="}, Action::Fail, {}},
    };
    for (const auto& c : cases) {
        const CommandLine command = parse(c.arguments);
        const std::string given = c.arguments.join(' ').toStdString();
        EXPECT_EQ(command.action, c.action) << given;
        if (c.action == Action::Report) {
            EXPECT_EQ(command.report_output, c.output) << given;
        } else {
            EXPECT_FALSE(command.text.isEmpty()) << given;
        }
    }
}

TEST(CommandLine, HelpNamesTheProgramAndEveryOptionButTheToolkits) {
    const QString help = parse({"--help"}).text;
    EXPECT_TRUE(help.startsWith("Usage: tallaroo [options]\n")) << help.toStdString();
    for (const char* option : {"--help", "--version", "--content <folder>", "--report-screens",
                               "--play <folder>", "--report", "--output <file>", "TALLAROO_PLAY",
                               "TALLAROO_CONTENT", "statesclu_numb.txt", "tallaroo.txt"}) {
        EXPECT_TRUE(help.contains(QLatin1String(option))) << option;
    }
    // The parser lets the toolkit's options through, but the help must not list them; -platform is
    // the one looked for.
    EXPECT_FALSE(help.contains("platform")) << help.toStdString();
}

TEST(CommandLine, VersionLeadsWithTheProgramAndTheVersionGiven) {
    EXPECT_TRUE(parse({"--version"}).text.startsWith("tallaroo 9.8.7\n"));
}

} // namespace
} // namespace tallaroo
