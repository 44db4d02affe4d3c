// The clue catalogue reader and its start-up checks, on the bytes of a file in memory.
#include "content/ClueCatalogue.h"
#include "state/GameState.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tallaroo;
    auto state = std::make_unique<GameState>();
    set_fixed_geography(*state);
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const CatalogueLoad load = parse_clue_catalogue(*state, bytes);
    if (!load.usable()) {
        return 0;
    }
    // What the game relies on once start-up has let a catalogue through.
    for (int n = 1; n <= max_states; ++n) {
        const int clues = state->clue_count[n];
        if (clues < 2 || clues > max_clues - 4 ||
            state->state_name[n] != expected_state_names()[n - 1]) {
            __builtin_trap();
        }
        if (state->zany_question[n][1] != state->clue_text[n][clues + 1] ||
            state->zany_answer[n][2] != state->clue_text[n][clues + 4]) {
            __builtin_trap();
        }
        for (int c = 1; c <= clues; ++c) {
            const int p = state->clue_essay_paragraph[n][c];
            const int s = state->clue_essay_sentence[n][c];
            if (p < 0 || p > 99 || s < 0 || s > 99) {
                __builtin_trap();
            }
        }
    }
    return 0;
}
