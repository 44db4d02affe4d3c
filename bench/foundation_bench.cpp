// Start-up and file reading costs: the clue catalogue, the score history and essay cutting.
#include "content/ClueCatalogue.h"
#include "content/EssayReader.h"
#include "scores/ScoreHistory.h"
#include "state/GameState.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

using namespace tallaroo;

// Writes in binary mode so the "\r\n" endings reach the disk unchanged. The stream is a temporary
// that dies at the end of its statement, so the data is flushed and the file closed before the
// path is handed back. A file of the same name is overwritten.
std::string temp_file(const std::string& name, const std::string& bytes) {
    const auto path = std::filesystem::temp_directory_path() / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
}

// Fifty states of 40 lines each: the largest catalogue the reader takes.
std::string big_catalogue() {
    std::string bytes;
    for (int n = 0; n < 50; ++n) {
        bytes += std::string(expected_state_names()[n]) + "$\r\n";
        for (int c = 0; c < 40; ++c) {
            bytes += "0302A clue of ordinary length about a state; with some detail in it\r\n";
        }
    }
    return bytes + "\r\n";
}

void BM_LoadClueCatalogue2000Lines(benchmark::State& s) {
    const std::string file = temp_file("tallaroo-bench-catalogue.txt", big_catalogue());
    // One state serves every pass, so from the second pass on the load runs over a state that is
    // already filled.
    auto state = std::make_unique<GameState>();
    set_fixed_geography(*state);
    for (auto _ : s) {
        const CatalogueLoad load = load_clue_catalogue(*state, file);
        benchmark::DoNotOptimize(load.states_read);
    }
}
BENCHMARK(BM_LoadClueCatalogue2000Lines)->Unit(benchmark::kMicrosecond);

void BM_ReadRecords(benchmark::State& s) {
    const int count = static_cast<int>(s.range(0));
    std::string bytes;
    // Only sets aside capacity; records longer or shorter than 40 bytes change nothing in the
    // file.
    bytes.reserve(static_cast<std::size_t>(count) * 40);
    for (int i = 0; i < count; ++i) {
        // The remainders keep the fields in small ranges: level -1 to 6, subject 0 to 7, score 0
        // to 125. Record 701, for example, is "Player Number 1" at level 4, subject 5, with score
        // 71.
        bytes += format_record(
            {"Player Number " + std::to_string(i % 700), "11-02-2000", i % 8 - 1, i % 8, i % 126});
    }
    const std::string file = temp_file("tallaroo-bench-history.txt", bytes);
    for (auto _ : s) {
        const auto records = read_records(file);
        benchmark::DoNotOptimize(records.size());
    }
    // The file was written in binary, so bytes.size() is also its length on disk, and passes times
    // length gives a true bytes-per-second rate.
    s.SetBytesProcessed(static_cast<std::int64_t>(s.iterations()) *
                        static_cast<std::int64_t>(bytes.size()));
    s.counters["file_MB"] = bytes.size() / 1e6;
}
BENCHMARK(BM_ReadRecords)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

std::string essay_of_6kb() {
    std::string text;
    for (int p = 0; p < 9; ++p) {
        for (int s = 0; s < 10; ++s) {
            // Ten of these 59-byte sentences and the 50-byte closing line make 640 bytes a
            // paragraph, so nine paragraphs come to 5760 bytes.
            text += "The state has a long history and many sights to see today. ";
        }
        text += "The last sentence of this paragraph ends here.\r\n\r\n";
    }
    return text;
}

void BM_CutEssayAndLocateSentence(benchmark::State& s) {
    const std::string text = essay_of_6kb();
    for (auto _ : s) {
        const auto paragraphs = split_paragraphs(text);
        const std::string view = build_essay_view(paragraphs);
        // With nine paragraphs of eleven sentences, 5 and 7 fall inside the text whether counting
        // starts at 0 or at 1.
        const SentenceLocation where = locate_sentence(paragraphs, 5, 7);
        benchmark::DoNotOptimize(view.data());
        benchmark::DoNotOptimize(where.start);
    }
    s.counters["essay_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_CutEssayAndLocateSentence)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
