#pragma once

#include "content/ClueCatalogue.h"
#include "state/GameState.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace tallaroo::testing {

// The test catalogue: state n has (n mod 3) + 2 ordinary clues "Clue k of Name", each pointing
// at sentence 2 of paragraph 2. In region 7 (19 clues) picks 15 to 17 are Oregon's clues.
inline GameState load_test_catalogue() {
    GameState state;
    set_fixed_geography(state);
    set_startup_defaults(state);
    const CatalogueLoad load =
        load_clue_catalogue(state, fixture_path("iqtest_catalogue.txt").string());
    EXPECT_TRUE(load.usable());
    return state;
}

// A draw that makes pick p of h.
inline double draw_for_pick(int pick, int total) {
    return (pick - 0.5) / total;
}

} // namespace tallaroo::testing
