// Checks the bundled content in data/ with the program's own readers.
#include "content/ClueCatalogue.h"
#include "content/EssayReader.h"
#include "state/GameState.h"

#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <sstream>

namespace tallaroo {
namespace {

namespace fs = std::filesystem;
const fs::path data_dir = TALLAROO_DATA_DIR;
const fs::path source_dir = TALLAROO_SOURCE_DIR;

// Runs a shell command and returns its standard output; error output is included just when the
// command itself adds 2>&1. The status is what pclose reports, 0 for a command that succeeded.
std::string run(const std::string& command, int* status) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string out;
    char buffer[4096];
    std::size_t got = 0;
    while ((got = fread(buffer, 1, sizeof buffer, pipe.get())) > 0) {
        out.append(buffer, got);
    }
    *status = pclose(pipe.release());
    return out;
}

struct BundledContent : ::testing::Test {
    void SetUp() override {
        // A skip in SetUp also skips the test body, so without the catalogue the tests that run
        // just the Python tools are skipped too.
        if (!fs::exists(data_dir / "statesclu_numb.txt")) {
            GTEST_SKIP() << "no bundled catalogue";
        }
        set_fixed_geography(state);
        load = load_clue_catalogue(state, (data_dir / "statesclu_numb.txt").string());
    }
    GameState state;
    CatalogueLoad load;
};

TEST_F(BundledContent, CatalogueKeepsEveryLimit) {
    ASSERT_TRUE(load.opened);
    // Reported one by one without stopping, so a single run lists the whole set of problems.
    for (const auto& problem : load.problems) {
        ADD_FAILURE() << problem;
    }
    for (int n = 1; n <= 50; ++n) {
        EXPECT_GE(state.clue_count[n], 15) << state.state_name[n];
        // 36 is the most a state can hold: 40 lines fit, and the last four are its two zany pairs.
        EXPECT_LE(state.clue_count[n], 36) << state.state_name[n];
        for (int pair = 1; pair <= 2; ++pair) {
            EXPECT_FALSE(state.zany_question[n][pair].empty()) << state.state_name[n];
            EXPECT_FALSE(state.zany_answer[n][pair].empty()) << state.state_name[n];
        }
    }
}

// Compares two separate ways of finding a clue's sentence: the Python tool's listing, and the
// program's own path from essay file through paragraphs and view to the range that locate_sentence
// returns.
TEST_F(BundledContent, EveryClueMarksTheSentenceItIsTiedTo) {
    int status = 0;
    const std::string listing =
        run("python3 '" + (source_dir / "tools" / "clue_sentences.py").string() + "'", &status);
    ASSERT_EQ(status, 0);
    std::map<std::pair<int, int>, std::string> expected;
    std::istringstream lines(listing);
    std::string line;
    while (std::getline(lines, line)) {
        // A line holds state, clue and sentence, parted by tabs: 3, 12 and a text are stored under
        // the key {3, 12}. What follows the second tab is taken whole as the sentence.
        const auto tab1 = line.find('\t');
        const auto tab2 = line.find('\t', tab1 + 1);
        expected[{std::stoi(line.substr(0, tab1)),
                  std::stoi(line.substr(tab1 + 1, tab2 - tab1 - 1))}] = line.substr(tab2 + 1);
    }
    int checked = 0;
    for (int n = 1; n <= 50; ++n) {
        // Opened as binary so that the line ends reach the reader unchanged; the offsets count CR
        // LF as two characters.
        std::FILE* f = std::fopen((data_dir / essay_file_name(n)).c_str(), "rb");
        ASSERT_NE(f, nullptr) << essay_file_name(n);
        std::string text;
        char buffer[4096];
        std::size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
            text.append(buffer, got);
        }
        std::fclose(f);
        const auto paragraphs = split_paragraphs(text);
        const std::string view = build_essay_view(paragraphs);
        for (int c = 1; c <= state.clue_count[n]; ++c) {
            const SentenceLocation where = locate_sentence(
                paragraphs, state.clue_essay_paragraph[n][c], state.clue_essay_sentence[n][c]);
            std::string bold = view.substr(where.start, where.length);
            // The range may begin with the blank that parts the sentence from the one before. One
            // such blank is dropped before the comparison.
            if (!bold.empty() && bold.front() == ' ') {
                bold.erase(0, 1);
            }
            const auto found = expected.find({n, c});
            ASSERT_NE(found, expected.end()) << state.state_name[n] << " clue " << c;
            EXPECT_EQ(bold, found->second)
                << state.state_name[n] << " clue " << c << ": " << state.clue_text[n][c];
            ++checked;
        }
    }
    // The loop proves that each catalogue clue is in the listing; equal counts prove that the
    // listing has no entry left over.
    EXPECT_EQ(checked, static_cast<int>(expected.size()));
}

TEST_F(BundledContent, GeneratedFilesAreUpToDateWithTheirSource) {
    int status = 0;
    const std::string out =
        run("python3 '" + (source_dir / "tools" / "gen_content.py").string() + "' --verify 2>&1",
            &status);
    // The exit status decides; the tool's output, errors included, serves as the failure message.
    EXPECT_EQ(status, 0) << out;
}

// Reading level, shared state symbols, giveaways and zany pairs repeating a clue: the sources
// keep passing every check of the content tools (or carry a reasoned exception for it).
TEST_F(BundledContent, SourcesPassEveryContentCheck) {
    int status = 0;
    const std::string out = run("python3 '" + (source_dir / "tools" / "gen_content.py").string() +
                                    "' --check --quiet 2>&1",
                                &status);
    EXPECT_EQ(status, 0) << out;
}

TEST_F(BundledContent, EveryStateHasItsPicturesAndEveryEffectItsSound) {
    for (int n = 1; n <= 50; ++n) {
        EXPECT_TRUE(fs::exists(data_dir / large_picture_name(n))) << large_picture_name(n);
        EXPECT_TRUE(fs::exists(data_dir / small_picture_name(n))) << small_picture_name(n);
    }
    EXPECT_TRUE(fs::exists(data_dir / sign_in_background_name));
    // These names are listed by hand, so a new sound is checked only once it is added here. The
    // check is for presence; the files are not opened.
    for (const char* sound : {"tada.wav", "good.wav", "excellent.wav", "yes2.wav", "greatjob.wav",
                              "M_Error.wav", "5applaus.wav", "Musica.wav"}) {
        EXPECT_TRUE(fs::exists(data_dir / sound)) << sound;
    }
}

} // namespace
} // namespace tallaroo
