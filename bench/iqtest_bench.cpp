// How long one IQ question takes: the draw alone, and the whole opening of the question screen
// (draw, essay read and cut, bold sentence, fifty buttons) up to a painted window.
#include "iqtest/IqQuestion.h"
#include "iqtest/IqTestScreen.h"
#include "iqtest/IqTestSession.h"
#include "state/GameState.h"
#include "ui/ScreenContext.h"
#include "ui/Widgets.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <string>

namespace {

using namespace tallaroo;

// A catalogue of the real size: every state with 36 ordinary clues (the most a state may have).
GameState full_catalogue() {
    GameState state;
    set_fixed_geography(state);
    set_startup_defaults(state);
    for (int n = 1; n <= max_states; ++n) {
        // State numbers start at 1 while the list of names starts at 0, hence the shift by one.
        state.state_name[n] = expected_state_names()[n - 1];
        state.clue_count[n] = 36;
        for (int k = 1; k <= 36; ++k) {
            state.clue_text[n][k] = "Clue " + std::to_string(k) + " of a state of the union";
            // Paragraphs cycle through 1 to 6 and sentences through 1 to 5, the shape of the
            // essays written for the screen benchmark, so each clue points at a sentence that
            // exists. Clue 7 gets paragraph 1 + 7 % 6 = 2 and sentence 1 + 7 % 5 = 3.
            state.clue_essay_paragraph[n][k] = 1 + k % 6;
            state.clue_essay_sentence[n][k] = 1 + k % 5;
        }
    }
    return state;
}

// A fixed clock that moves on a little with every question, as a player's would.
class StepClock : public Clock {
public:
    // Reading the time is what advances it, so the first reading gives 36001.75; the field is
    // mutable because the method is const. monotonic_seconds() reports the same value without
    // moving it.
    double seconds_since_midnight() const override { return seconds += 1.75; }
    Date today() const override { return {2001, 1, 5}; }
    double monotonic_seconds() const override { return seconds; }
    mutable double seconds = 36000.0;
};

void BM_DrawIqQuestion(benchmark::State& run) {
    GameState state = full_catalogue();
    state.subject_index = static_cast<int>(run.range(0));
    IqTestSession session;
    StdRandomSource random(1);
    StepClock clock;
    for (auto _ : run) {
        // The session outlives the iterations, so a finished test is restarted before the next
        // draw. That restart falls inside the timed loop.
        if (session.question_number == iq_question_total) {
            session.restart();
        }
        benchmark::DoNotOptimize(ask_next_question(session, state, random, clock));
    }
}
BENCHMARK(BM_DrawIqQuestion)->Arg(0)->Arg(1);

class NoNavigator : public Navigator {
public:
    void open(ScreenId) override {}
    void close_help() override {}
    bool help_open() const override { return false; }
    void end_program() override {}
};

class NoSound : public SoundPlayer {
public:
    void play(const std::string&) override {}
};
class NoPrinter : public Printer {
public:
    bool print_job(const std::string&, const std::string&) override { return true; }
};
class NoMessages : public MessageBoxes {
public:
    // Answers at once with the last argument the caller passed, so no box waits for a click.
    MessageAnswer show(const std::string&, const std::string&, MessageIcon, MessageButtons,
                       MessageAnswer answer) override {
        return answer;
    }
};

void BM_OpenIqQuestionScreen(benchmark::State& run) {
    QTemporaryDir folder;
    // The essays are written by bare name, so the working folder has to change before the loop
    // that writes them.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
    // Essays of about 4 KB, six paragraphs of five sentences.
    std::string essay;
    for (int p = 1; p <= 6; ++p) {
        for (int s = 1; s <= 5; ++s) {
            essay += "Sentence " + std::to_string(s) + " of paragraph " + std::to_string(p) +
                     " tells the reader one more fact about this state and its people. ";
        }
        essay += "\r\n\r\n";
    }
    for (int n = 1; n <= max_states; ++n) {
        QFile file(QString::fromStdString("states" + std::to_string(n) + ".txt"));
        // Opened without the Text flag, so the CR LF pairs that part the paragraphs reach the disk
        // unchanged. The file closes as it goes out of scope, before a screen is built.
        file.open(QIODevice::WriteOnly);
        file.write(essay.data(), static_cast<qint64>(essay.size()));
    }

    StepClock clock;
    StdRandomSource random(2);
    NoSound sound;
    NoPrinter printer;
    NoMessages messages;
    MemorySettings settings;
    NoNavigator navigator;
    ScreenContext context(Services{clock, random, sound, printer, messages, settings}, navigator);
    IqTestSession session;
    // This replaces the whole state, so the subject and level must be set after it.
    context.state = full_catalogue();
    context.state.subject_index = 0;
    context.state.level_number = -1;
    for (auto _ : run) {
        if (session.question_number == iq_question_total) {
            session.restart();
        }
        // A new screen per iteration: its construction, painting and destruction are all timed.
        // grab() renders the window directly, with no need for the event loop to run.
        IqTestScreen screen(context, session);
        screen.show();
        benchmark::DoNotOptimize(screen.grab());
    }
    // Restored while the temporary folder still exists; it is deleted when the function returns.
    QDir::setCurrent(previous);
}
BENCHMARK(BM_OpenIqQuestionScreen)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Qt picks its platform while QApplication is constructed, so the default must be in place
    // before that. A platform set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    QApplication::setFont(default_interface_font());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
