// Time from a "Continue" click on a game screen's review to the next round's board painted.
#include "BundledContentFolder.h"
#include "ResidentMemory.h"
#include "content/ClueCatalogue.h"
#include "game/GameModel.h"
#include "game/SixObjectScreen.h"
#include "game/ThreeObjectScreen.h"
#include "platform/Clock.h"
#include "platform/MessageBoxes.h"
#include "platform/Printer.h"
#include "platform/RandomSource.h"
#include "platform/SoundPlayer.h"
#include "state/GameState.h"
#include "support/PausedGameNavigator.h"
#include "ui/ScreenContext.h"
#include "ui/Widgets.h"
#include "ui/WindowScale.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>

namespace {

using namespace tallaroo;

class StillClock : public Clock {
public:
    double seconds_since_midnight() const override { return 36000; }
    Date today() const override { return Date{2000, 1, 1}; }
    double monotonic_seconds() const override { return 1000; }
};
class Silence : public SoundPlayer {
public:
    void play(const std::string&) override {}
};
class NoPrinter : public Printer {
public:
    bool print_job(const std::string&, const std::string&) override { return false; }
};
// Answers at once without opening a window, so no message box can hold up the run waiting for a
// user. The default answer passed in is ignored.
class AlwaysYes : public MessageBoxes {
public:
    MessageAnswer show(const std::string&, const std::string&, MessageIcon, MessageButtons,
                       MessageAnswer) override {
        return MessageAnswer::Yes;
    }
};

using BenchNavigator = tallaroo::testing::PausedGameNavigator;

using Content = BundledContentFolder;

// Quiet services and the game state over the bundled content, as start-up leaves it.
struct BenchGame {
    Content content;
    StillClock clock;
    StdRandomSource random{7};
    Silence sound;
    NoPrinter printer;
    AlwaysYes messages;
    MemorySettings settings;
    BenchNavigator navigator;
    ScreenContext context{Services{clock, random, sound, printer, messages, settings}, navigator};
    bool ready = false;

    // Every window at this zoom factor (the benchmarks run on a 4K screen, where 2 fits).
    explicit BenchGame(double factor = 1.0) {
        settings.set_value("display/zoom", zoom_setting_text(factor));
        set_display_settings(&settings);
        navigator.context = &context;
        set_fixed_geography(context.state);
        set_startup_defaults(context.state);
        ready = load_clue_catalogue(context.state).usable();
    }
    ~BenchGame() { set_display_settings(nullptr); }
};

// Gives nullptr when the board has no child of that name. click() uses its argument unchecked, so
// the names passed on to it must exist.
QWidget* find(GameScreenWindow& screen, const QString& name) {
    return screen.board()->findChild<QWidget*>(name);
}

// A left press and release in the middle of the control, as the window system delivers them.
void click(QWidget* widget) {
    const QPointF at = QRectF(widget->rect()).center();
    const QPointF global = widget->mapToGlobal(at);
    // The buttons argument is the state after the event: the left button is down after the press
    // and none is down after the release.
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // sendEvent delivers before it returns, so whatever the click sets off directly is done by the
    // next statement, and the event can live on the stack.
    QCoreApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &release);
}

// Notes the first paint of a game board.
class BoardPaintWatch : public QObject {
public:
    bool painted = false;
    // Installed on the application, this sees the events of every widget and picks out the board
    // by its object name. It runs before the widget handles the event, and returning false lets
    // the paint go ahead. The flag is never cleared here; the caller resets it before each
    // measurement.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->objectName() == QLatin1String("board")) {
            painted = true;
        }
        return false;
    }
};

// The last round ends in the game's record instead of a next round.
bool model_is_on_last_round(GameScreenWindow& screen) {
    return screen.model().dealing_memory().last_round;
}

// Plays the open round to its review by the model's dealt positions.
void play_to_review(GameScreenWindow& screen, const GameState& state) {
    GameModel& model = screen.model();
    for (int s = 1; s <= model.states_per_round(); ++s) {
        // The dealt positions count from 1 and the capsule names from 0, so position 1 is
        // "capsule_title_0".
        click(find(screen,
                   QStringLiteral("capsule_title_%1").arg(model.dealt().card_a_position[s] - 1)));
        click(find(screen,
                   QStringLiteral("capsule_title_%1").arg(model.dealt().card_b_position[s] - 1)));
        // In mode 5 a pair is followed by a choice of state names. The stored name is cp1252 and
        // has to be converted before it can equal a button's text; hidden buttons are passed over,
        // and the first match ends the search.
        if (state.game_mode == 5) {
            const QString name = from_cp1252(state.state_name[model.dealt().dealt_state[s]]);
            for (int b = 0; b < 3; ++b) {
                auto* button = static_cast<QAbstractButton*>(
                    find(screen, QStringLiteral("correct_choice_%1").arg(b)));
                if (button->isVisible() && button->text() == name) {
                    click(button);
                    break;
                }
            }
        }
    }
    // The ticks are called by hand, so the wait costs no real time. The limit of 200 keeps the
    // loop finite if zany_q never shows.
    for (int i = 0; i < 200 && !find(screen, QStringLiteral("zany_q"))->isVisible(); ++i) {
        screen.timer1_tick();
    }
    // The order matters: each click is followed by the tick that acts on it, first timer1 for the
    // capsule, then timer2 for Continue. Only then is the board ready for the caller to click
    // play_again_command.
    click(find(screen, QStringLiteral("capsule_title_4")));
    screen.timer1_tick();
    click(find(screen, QStringLiteral("CONTINUE_COMMAND")));
    screen.timer2_tick();
}

void continue_to_next_board(benchmark::State& bench, int level, double factor = 1.0) {
    BenchGame game(factor);
    if (!game.ready) {
        bench.SkipWithError("no usable clue catalogue in data/");
        return;
    }
    BenchNavigator& navigator = game.navigator;
    GameState& state = game.context.state;
    state.player_name = "Bench Player";
    state.sound_on = false;
    auto new_game = [&] {
        if (navigator.screen) {
            state.switching_screens = true;
            navigator.screen->close();
        }
        state.level_number = level;
        state.subject_index = 0;
        state.rounds_played = 0;
        navigator.open(screen_for_level(level));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    new_game();
    BoardPaintWatch board_painted;
    qApp->installEventFilter(&board_painted);
    long iterations = 0;
    long settled_kb = 0;
    for (auto _ : bench) {
        if (++iterations == 20) {
            settled_kb = resident_kb();
        }
        if (model_is_on_last_round(*navigator.screen)) {
            new_game();
        }
        play_to_review(*navigator.screen, state);
        auto* next = static_cast<QAbstractButton*>(
            find(*navigator.screen, QStringLiteral("play_again_command")));
        const QPointer<GameScreenWindow> previous = navigator.screen;
        const auto start = std::chrono::steady_clock::now();
        board_painted.painted = false;
        click(next);
        // What the event loop does up to the first paint of the new board (polish, layout,
        // expose, paint); painted at once if the loop left it for later.
        QCoreApplication::processEvents();
        if (!board_painted.painted && navigator.screen) {
            navigator.screen->repaint();
        }
        const auto end = std::chrono::steady_clock::now();
        bench.SetIterationTime(std::chrono::duration<double>(end - start).count());
        if (navigator.screen.isNull() || navigator.screen == previous) {
            bench.SkipWithError("Continue did not open the next round");
            break;
        }
        if (scale_of(navigator.screen->board()) != factor) {
            bench.SkipWithError("the board did not open at the factor asked for");
            break;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    if (iterations > 20) {
        bench.counters["rss_growth_kb"] = static_cast<double>(resident_kb() - settled_kb);
        bench.counters["widgets"] = static_cast<double>(QApplication::allWidgets().size());
    }
    state.switching_screens = true;
    if (navigator.screen) {
        navigator.screen->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// One 100 ms tick on a board waiting for the player: the model's steps and the view shown
// again. It runs ten times a second for as long as a game screen is open.
void idle_timer1_tick(benchmark::State& bench, int level) {
    BenchGame game;
    if (!game.ready) {
        bench.SkipWithError("no usable clue catalogue in data/");
        return;
    }
    BenchNavigator& navigator = game.navigator;
    GameState& state = game.context.state;
    state.level_number = level;
    state.subject_index = 0;
    navigator.open(screen_for_level(level));
    // Gets the first layout and paint out of the way, so that the loop times idle ticks alone.
    QCoreApplication::processEvents();
    for (auto _ : bench) {
        // No events are processed between ticks, so painting that a tick merely posts for later is
        // not part of the figure.
        navigator.screen->timer1_tick();
    }
    state.switching_screens = true;
    navigator.screen->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

BENCHMARK_CAPTURE(idle_timer1_tick, states_ez_level2, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(idle_timer1_tick, states_tz_level4, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(continue_to_next_board, states_ez_level2, 2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(continue_to_next_board, states_tz_level4, 4)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(continue_to_next_board, states_ez_level6, 6)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
// The same at twice the size, as on a 4K screen: more pixels to paint and pictures redrawn.
BENCHMARK_CAPTURE(continue_to_next_board, states_ez_level2_at_2x, 2, 2.0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(continue_to_next_board, states_tz_level4_at_2x, 4, 2.0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // A 4K screen, so that a board at twice its size fits on it whole.
    QTemporaryDir screens;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
        qgetenv("QT_QPA_PLATFORM") == QByteArrayLiteral("offscreen")) {
        const QString config = screens.filePath(QStringLiteral("screen.json"));
        QFile file(config);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(
                R"({"windowFrameMargins": false, "screens": [{"name": "uhd", "x": 0, "y": 0,)"
                R"( "width": 3840, "height": 2160, "logicalDpi": 96, "logicalBaseDpi": 96,)"
                R"( "dpr": 1}]})");
        }
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
    }
    QApplication app(argc, argv);
    QApplication::setFont(tallaroo::default_interface_font());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
