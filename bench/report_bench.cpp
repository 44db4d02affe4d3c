// The class report over a long classroom history: a million games of thirty pupils, read
// from the file and turned into the report, and the report written as a spreadsheet.
#include "platform/Clock.h"
#include "report/ClassReport.h"
#include "report/ReportCsv.h"
#include "scores/ScoreHistory.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

using namespace tallaroo;

constexpr int class_size = 30;
constexpr int games = 1'000'000;

// Pupils take turns at every level and subject, over a school year of days.
struct ClassHistory {
    std::filesystem::path folder;
    std::string file;
    ClassHistory() {
        folder = std::filesystem::temp_directory_path() /
                 ("tallaroo-report-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        file = (folder / history_file_name).string();
        std::string bytes;
        bytes.reserve(static_cast<std::size_t>(games) * 40);
        const int levels[] = {1, 2, 3, 4, 5, 6, 7, -1};
        for (int i = 0; i < games; ++i) {
            const int pupil = (i * 7) % class_size;
            const int level = levels[(i / class_size) % 8];
            const Date day{2026, 1 + (i / 100'000) % 12, 1 + (i / 3'000) % 28};
            bytes += format_record({"Pupil " + std::to_string(pupil) + " Lastname",
                                    format_record_date(day), level, (i / 240) % 8,
                                    level == -1 ? 5 * (i % 21) : 60 + (i * 37) % 66});
        }
        std::ofstream(file, std::ios::binary) << bytes;
    }
    ~ClassHistory() { std::filesystem::remove_all(folder); }
};

const ClassHistory& history() {
    static const ClassHistory h;
    return h;
}

void BM_ReadAndBuildTheClassReport(benchmark::State& s) {
    const std::string& file = history().file;
    for (auto _ : s) {
        const ClassReport report = read_class_report(file);
        if (report.records != static_cast<std::size_t>(games)) {
            s.SkipWithError("games lost");
        }
        benchmark::DoNotOptimize(report);
    }
    s.SetItemsProcessed(s.iterations() * games);
}
BENCHMARK(BM_ReadAndBuildTheClassReport)->Unit(benchmark::kMillisecond);

void BM_WriteTheClassReportCsv(benchmark::State& s) {
    const ClassReport report = read_class_report(history().file);
    const std::string out = (history().folder / "report.csv").string();
    for (auto _ : s) {
        const std::string problem = save_file(out, class_report_csv(report, all_pupils(report)));
        if (!problem.empty()) {
            s.SkipWithError(problem.c_str());
        }
    }
}
BENCHMARK(BM_WriteTheClassReportCsv)->Unit(benchmark::kMillisecond);

// From nothing to the CSV on the disk, as `tallaroo --report --output FILE.csv` does it.
void BM_HistoryToCsvFile(benchmark::State& s) {
    const std::string out = (history().folder / "whole.csv").string();
    for (auto _ : s) {
        const ClassReport report = read_class_report(history().file);
        const std::string problem = save_file(out, class_report_csv(report, all_pupils(report)));
        if (!problem.empty()) {
            s.SkipWithError(problem.c_str());
        }
    }
}
BENCHMARK(BM_HistoryToCsvFile)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
