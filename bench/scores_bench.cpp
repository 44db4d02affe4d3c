// The score summary's costs over a long history: the statistics alone, reading the file and
// computing them, and opening the whole screen.
#include "platform/MessageBoxes.h"
#include "platform/Printer.h"
#include "platform/RandomSource.h"
#include "platform/SoundPlayer.h"
#include "scores/ScoreHistory.h"
#include "scores/ScoreStatistics.h"
#include "scores/ScoreSummaryScreen.h"
#include "state/Navigator.h"
#include "ui/ScreenContext.h"
#include "ui/Widgets.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fstream>

namespace {

using namespace tallaroo;

// One player's games at one level and subject, with another player's between them.
std::string history_bytes(int matching) {
    std::string bytes;
    for (int i = 0; i < matching; ++i) {
        // Scores stay within 60 to 125 and vary from game to game: i = 0, 1, 2 give 60, 97, 68.
        bytes += format_record({"Pat Tester", "11-02-2000", 3, 0, 60 + (i * 37) % 66});
        // Adds a record after games 0, 4, 8 and so on, so 10000 matching games make 12500 records
        // and the statistics have some to pass over.
        if (i % 4 == 0) {
            bytes += format_record({"Robin Hood", "11-02-2000", 3, 0, 99});
        }
    }
    return bytes;
}

void BM_StatisticsOverMatchingRecords(benchmark::State& s) {
    // Parsed once outside the loop, so that only the statistics are timed.
    const HistoryRecords records = parse_records(history_bytes(static_cast<int>(s.range(0))));
    for (auto _ : s) {
        benchmark::DoNotOptimize(compute_statistics(records, "Pat Tester", 3, 0));
    }
    // Counts the other player's records too, since they are part of the input: 12500 per iteration
    // for the argument 10000.
    s.SetItemsProcessed(s.iterations() * static_cast<std::int64_t>(records.size()));
}
BENCHMARK(BM_StatisticsOverMatchingRecords)->Arg(10000)->Arg(100000);

struct Folder {
    QTemporaryDir dir;
    // Initialised before the constructor body runs, so it holds the folder in use before the
    // switch.
    QString previous = QDir::currentPath();
    explicit Folder(int matching) {
        QDir::setCurrent(dir.path());
        // The unnamed stream is flushed and closed at the end of this statement, so the history is
        // complete before anything reads it.
        std::ofstream(history_file_name, std::ios::binary) << history_bytes(matching);
    }
    // The destructor body runs before the members are destroyed, so the process has left the
    // temporary folder by the time it is removed.
    ~Folder() { QDir::setCurrent(previous); }
};

void BM_ReadHistoryAndComputeStatistics(benchmark::State& s) {
    Folder folder(static_cast<int>(s.range(0)));
    for (auto _ : s) {
        benchmark::DoNotOptimize(compute_statistics(read_records(), "Pat Tester", 3, 0));
    }
}
BENCHMARK(BM_ReadHistoryAndComputeStatistics)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

// One object stands in for four interfaces, which is why the same variable is passed four times
// when the context is built.
class Quiet : public Navigator, public SoundPlayer, public Printer, public MessageBoxes {
public:
    void open(ScreenId) override {}
    void close_help() override {}
    bool help_open() const override { return false; }
    void end_program() override {}
    void play(const std::string&) override {}
    bool print_job(const std::string&, const std::string&) override { return true; }
    MessageAnswer show(const std::string&, const std::string&, MessageIcon, MessageButtons,
                       MessageAnswer answer) override {
        return answer;
    }
};

class StillClock : public Clock {
public:
    double seconds_since_midnight() const override { return 36000; }
    // The same day as the 11-02-2000 in the written records.
    Date today() const override { return {2000, 11, 2}; }
    double monotonic_seconds() const override { return 0; }
};

void BM_OpenScoreSummary(benchmark::State& s) {
    Folder folder(static_cast<int>(s.range(0)));
    Quiet quiet;
    StillClock clock;
    StdRandomSource random;
    MemorySettings settings;
    ScreenContext context(Services{clock, random, quiet, quiet, quiet, settings}, quiet);
    // Name and level repeat those of the matching records in the history.
    context.state.player_name = "Pat Tester";
    context.state.level_number = 3;
    context.state.subject_name = "All States";
    context.state.last_game_score = 101;
    for (auto _ : s) {
        ScoreSummaryScreen form(context);
        form.show();
        // Lets the pending show and paint events run inside the timed iteration, as there is no
        // running event loop here.
        QCoreApplication::processEvents();
    }
}
// The argument 1 writes just two records and so gives the cost of the screen itself; 12000 writes
// 15000, and the difference is what a long history adds.
BENCHMARK(BM_OpenScoreSummary)->Arg(1)->Arg(12000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Has to precede QApplication, which reads the variable as it is constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    QApplication::setFont(tallaroo::default_interface_font());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
