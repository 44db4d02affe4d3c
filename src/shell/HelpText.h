#pragma once

#include <string>
#include <string_view>

namespace tallaroo {

inline constexpr int help_topic_count = 4;

// The help screen's topics by help_topic: 0 instructions, 1 scoring, 2 features, 3 IQ test.
// Texts are UTF-8 with "\n" line ends, as the help screen's text boxes hold them.
const char* help_topic_title(int help_topic);
const char* help_topic_text(int help_topic);

// The text as printed: a line is broken before the first blank that comes once 71 or more
// characters have been counted since the last line end; that blank starts the new line.
// The text is CP-1252 with CR LF line ends, and so is the result.
std::string wrap_help_text_for_print(std::string_view text);

} // namespace tallaroo
