#pragma once

#include <string>

namespace tallaroo {

inline constexpr int help_topic_count = 4;

// The help screen's topics by help_topic: 0 instructions, 1 scoring, 2 features, 3 IQ test.
// Texts are UTF-8 with "\n" line ends, as the help screen's text boxes hold them.
const char* help_topic_title(int help_topic);
const char* help_topic_text(int help_topic);

} // namespace tallaroo
