// A long session through the real shell on the bundled content: a thousand IQ tests (twenty
// windows each) and a thousand matching games (a window a round), each ending on its score
// summary, as a pupil who plays all afternoon would. Every screen a session opens is closed
// and deleted again, so resident memory should stop growing once the first games have warmed
// the caches: the counters give it after 50 games and at the end.
#include "BundledContentFolder.h"
#include "ResidentMemory.h"
#include "game/GameModel.h"
#include "game/GameScreenWindow.h"
#include "iqtest/IqTestScreen.h"
#include "scores/ScoreSummaryScreen.h"
#include "shell/App.h"
#include "support/Fakes.h"
#include "ui/Widgets.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

using namespace tallaroo;

void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void click(QWidget* widget) {
    const QPointF at = QRectF(widget->rect()).center();
    const QPointF global = widget->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &release);
}

using PlayFolder = BundledContentFolder;

struct Session {
    PlayFolder folder;
    tallaroo::testing::FakeServices fakes;
    App app{fakes.services()};
    bool ready = false;
    Session() {
        ready = app.start();
        settle();
        GameState& state = app.context().state;
        state.player_name = "Soak Tester";
        state.greeting_name = "Soak";
        state.sound_on = false;
    }
};

// The next game starts as a pupil starts it: "Play Again" on the summary of the last one
// (after its promotion, if one shows), or the screen itself the first time.
void start_game(App& app, ScreenId screen) {
    if (auto* summary = qobject_cast<ScoreSummaryScreen*>(app.window(ScreenId::ScoreSummary))) {
        if (summary->promotion().due) {
            summary->end_promotion();
        }
        click(summary->findChild<QPushButton*>(QStringLiteral("PLAY_AGAIN_COMMAND")));
    } else {
        app.open(screen);
    }
    settle();
}

// One IQ test: twenty questions, each answered and continued, ending on the summary.
void play_iq_test(App& app) {
    GameState& state = app.context().state;
    state.level_number = -1;
    state.subject_index = 0;
    start_game(app, ScreenId::IqTest);
    for (int q = 0; q < 20; ++q) {
        auto* screen = qobject_cast<IqTestScreen*>(app.window(ScreenId::IqTest));
        if (screen == nullptr) {
            return;
        }
        click(screen->answer_button(q % 50));
        click(screen->findChild<QPushButton*>(QStringLiteral("CONTINUE_COMMAND")));
        settle();
    }
}

QWidget* on_board(GameScreenWindow& screen, const QString& name) {
    return screen.board()->findChild<QWidget*>(name);
}

// One matching game of level 1 over the six Rocky Mountain states: two rounds, each played
// right to its review, then the summary.
void play_matching_game(App& app) {
    GameState& state = app.context().state;
    state.level_number = 1;
    state.subject_index = 6;
    start_game(app, ScreenId::ThreeObject);
    for (int round = 0; round < 10; ++round) {
        auto* screen = qobject_cast<GameScreenWindow*>(app.window(ScreenId::ThreeObject));
        if (screen == nullptr) {
            return;
        }
        screen->timer1().stop();
        screen->timer2().stop();
        GameModel& model = screen->model();
        for (int s = 1; s <= model.states_per_round(); ++s) {
            click(on_board(
                *screen,
                QStringLiteral("capsule_title_%1").arg(model.dealt().card_a_position[s] - 1)));
            click(on_board(
                *screen,
                QStringLiteral("capsule_title_%1").arg(model.dealt().card_b_position[s] - 1)));
        }
        for (int i = 0; i < 200 && !on_board(*screen, QStringLiteral("zany_q"))->isVisible(); ++i) {
            screen->timer1_tick();
        }
        click(on_board(*screen, QStringLiteral("capsule_title_4")));
        screen->timer1_tick();
        click(on_board(*screen, QStringLiteral("CONTINUE_COMMAND")));
        screen->timer2_tick();
        for (int i = 0; i < 100 && on_board(*screen, QStringLiteral("GAME_OVER"))->isVisible();
             ++i) {
            screen->timer1_tick();
        }
        click(on_board(*screen, QStringLiteral("play_again_command")));
        settle();
        if (app.window(ScreenId::ScoreSummary) != nullptr) {
            return;
        }
    }
}

void soak(benchmark::State& bench, void (*play)(App&)) {
    Session session;
    if (!session.ready) {
        bench.SkipWithError("the bundled content did not start");
        return;
    }
    long games = 0;
    long after_50 = 0;
    for (auto _ : bench) {
        play(session.app);
        if (++games == 50) {
            after_50 = resident_kb();
        }
        if (qEnvironmentVariableIsSet("TALLAROO_SOAK_TRACE") && games % 50 == 0) {
            std::fprintf(stderr, "game %ld: %ld kB, %lld widgets, %lld top-level\n", games,
                         resident_kb(), static_cast<long long>(QApplication::allWidgets().size()),
                         static_cast<long long>(QApplication::topLevelWidgets().size()));
        }
    }
    if (qEnvironmentVariableIsSet("TALLAROO_SOAK_EXIT_NOW")) {
        std::_Exit(0); // what is still held then shows as leaked in a heap profile
    }
    const long end = resident_kb();
    bench.counters["games"] = static_cast<double>(games);
    bench.counters["rss_after_50_MB"] = static_cast<double>(after_50) / 1024.0;
    bench.counters["rss_at_end_MB"] = static_cast<double>(end) / 1024.0;
    bench.counters["growth_after_50_MB"] = static_cast<double>(end - after_50) / 1024.0;
    bench.counters["widgets"] = static_cast<double>(QApplication::allWidgets().size());
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    QApplication::setFont(tallaroo::default_interface_font());
    // TALLAROO_SOAK_GAMES sets a shorter session, TALLAROO_SOAK_TRACE prints the memory every
    // 50 games, TALLAROO_SOAK_EXIT_NOW ends without tidying up (for heaptrack), while
    // looking into a cause.
    const int games = qEnvironmentVariableIsSet("TALLAROO_SOAK_GAMES")
                          ? qEnvironmentVariableIntValue("TALLAROO_SOAK_GAMES")
                          : 1000;
    benchmark::RegisterBenchmark("soak/iq_tests", soak, play_iq_test)
        ->Iterations(games)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("soak/matching_games", soak, play_matching_game)
        ->Iterations(games)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
