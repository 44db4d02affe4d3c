// Drives the shell and score screens over the bundled content and saves a picture of each.
// Usage: tallaroo_tour_shell DATA_FOLDER OUTPUT_FOLDER
#include "TourSetup.h"
#include "scores/ScoreHistory.h"
#include "scores/ScoreSummaryScreen.h"
#include "scores/SignInScreen.h"
#include "shell/AboutScreen.h"
#include "shell/GoodbyeScreen.h"
#include "shell/HelpScreen.h"
#include "shell/WelcomeScreen.h"
#include "support/Fakes.h"
#include "support/RecordingNavigator.h"
#include "ui/ScreenContext.h"
#include "ui/Widgets.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <vector>

namespace {

using namespace tallaroo;

// Opens nothing: each picture is of one screen built by hand.
using QuietNavigator = testing::RecordingNavigator;

// Writes one record for each score in list order, so the game just played has to come last.
// Nothing written earlier is removed: the records of all calls add up in the history.
void append_games(const std::string& name, int level, int subject, const std::vector<int>& scores) {
    for (int s : scores) {
        append_record(name, level, subject, s, Date{2000, 11, 2});
    }
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    apply_interface_fonts();
    const auto folders = tour::prepare_tour(argc, argv);
    if (!folders) {
        return 2;
    }
    const QString& out = folders->out;
    // Records are only ever appended below, so games left by an earlier run would swell the
    // histories shown. On a first run there is no file to remove, and the result is not looked at.
    QFile::remove(QString::fromLatin1(history_file_name));

    tallaroo::testing::FakeServices fakes;
    QuietNavigator navigator;
    ScreenContext context(fakes.services(), navigator);
    GameState& state = context.state;
    set_fixed_geography(state);
    set_startup_defaults(state);
    bool ok = true;

    // Sign-in with three players known and a new name being typed.
    append_games("Robin Hood", 2, 0, {88});
    append_games("ann lee", -1, 0, {60});
    append_games("Pat Tester", 3, 0, {95});
    // Comes after the three records are written, since the known players are read from the
    // history.
    read_player_names(state);
    {
        SignInScreen form(context);
        form.show();
        QTest::keyClicks(form.findChild<QLineEdit*>("player_name_textbox"), "Mary Ann Lee");
        ok &= tour::save_shot(&form, out, "shell_sign_in.png");
    }

    // The sign-in form above is typed into but never submitted, so both names are set by hand.
    state.player_name = "Mary Ann Lee";
    state.greeting_name = "Mary";
    {
        WelcomeScreen form(context);
        ok &= tour::save_shot(&form, out, "shell_welcome.png");
    }
    const char* const help_shots[] = {"shell_help_instructions.png", "shell_help_scoring.png",
                                      "shell_help_features.png", "shell_help_iq_test.png"};
    // The topic number is also the index of the file name: 0 instructions, 1 scoring, 2 features,
    // 3 IQ test. It is set before each screen is built.
    for (int topic = 0; topic < 4; ++topic) {
        state.help_topic = topic;
        HelpScreen form(context);
        ok &= tour::save_shot(&form, out, help_shots[topic]);
    }
    {
        AboutScreen form(context);
        ok &= tour::save_shot(&form, out, "shell_about.png");
    }
    {
        GoodbyeScreen form(context);
        ok &= tour::save_shot(&form, out, "shell_goodbye.png");
    }
    {
        // Leaving from the welcome screen: the goodbye opens over it.
        WelcomeScreen welcome(context);
        welcome.show();
        GoodbyeScreen goodbye(context);
        ok &= tour::save_stacked_shot(&welcome, &goodbye, out, "shell_goodbye_over_welcome.png");
    }

    // Score summaries: a first game, a sixth game, a promotion, and an IQ test.
    auto summary = [&](int level, int subject, const std::vector<int>& scores, const char* shot,
                       int ticks) {
        // The scores must not be empty, because the last one becomes the game just played: {84,
        // 97, 101, 90, 110, 118} gives a last score of 118. Each call below uses its own pair of
        // level and subject, so no pair gains games from an earlier call.
        append_games(state.player_name, level, subject, scores);
        state.level_number = level;
        state.subject_index = subject;
        state.subject_name = subject_name_of(subject);
        state.last_game_score = scores.back();
        ScoreSummaryScreen form(context);
        // With the timer stopped only the counted ticks move the screen on, so the picture does
        // not depend on the speed of the machine.
        form.rank_timer().stop();
        for (int i = 0; i < ticks; ++i) {
            form.tick();
        }
        return tour::save_shot(&form, out, shot);
    };
    ok &= summary(1, 0, {92}, "shell_summary_first_game.png", 1);
    ok &= summary(3, 2, {84, 97, 101, 90, 110, 118}, "shell_summary_six_games.png", 9);
    // Ten games of 88 and then one of 118, eleven records in all.
    std::vector<int> promoted(10, 88);
    promoted.push_back(118);
    ok &= summary(4, 0, promoted, "shell_summary_promotion.png", 3);
    ok &= summary(-1, 6, {85, 90, 100, 95, 100}, "shell_summary_iq_test.png", 9);
    // A failed picture does not stop the run: the later ones are still tried, and the exit code
    // tells of the failure at the end.
    return ok ? 0 : 1;
}
