#pragma once

#include "platform/FileText.h"

#include <string>
#include <string_view>
#include <vector>

namespace tallaroo {

struct GameState;

inline constexpr const char* catalogue_file_name = "statesclu_numb.txt";
inline constexpr int max_catalogue_clue_lines = 2000;

struct CatalogueLoad {
    bool opened = false;
    FileStatus file_status = FileStatus::Missing; // why it was not opened
    int states_read = 0;
    // Broken limits, each naming the state and the limit; empty when the catalogue is usable.
    std::vector<std::string> problems;
    bool usable() const { return opened && problems.empty(); }
};

// Reads the clue catalogue into the catalogue tables of the game state. The fixed geography
// must be set first; the state names are checked against it.
CatalogueLoad load_clue_catalogue(GameState& state,
                                  const std::string& file_name = catalogue_file_name);
// The same, from the file's bytes.
CatalogueLoad parse_clue_catalogue(GameState& state, std::string_view bytes);

// Reads a two-character decimal number, a non-digit counting as 0.
int two_digit_number(char tens, char units);

} // namespace tallaroo
