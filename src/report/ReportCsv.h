#pragma once

#include "ClassReport.h"

#include <string>
#include <string_view>
#include <vector>

namespace tallaroo {

inline constexpr const char* report_csv_header =
    "pupil,level,subject,games,first_played,last_played,best,average_last_10,rank";

// The report as a spreadsheet (RFC 4180, UTF-8, CR LF line ends, a header row): one row per
// chosen pupil, level and subject played, levels in the report's order; names as stored,
// except that a name that a spreadsheet would run as a formula is made text.
std::string class_report_csv(const ClassReport& report, const std::vector<std::size_t>& chosen);

// One field, quoted when it holds a comma, a double quote or a line end.
std::string csv_field(std::string_view utf8);

// A pupil's name as a spreadsheet shows it as text: a name a pupil typed to begin with "=",
// "+", "-", "@", a tab or a carriage return would be run as a formula when a teacher opens
// the file, so it gets a leading apostrophe, which spreadsheets take as "this is text".
std::string spreadsheet_text(std::string_view utf8);

// Writes a file whole or not at all: into a temporary file beside it, then renamed over it.
// Returns what went wrong (UTF-8), empty on success.
std::string save_file(const std::string& path, std::string_view bytes);

} // namespace tallaroo
