#pragma once

#include <string>
#include <string_view>

namespace tallaroo {

// Breaks long lines for the printer: before the first space met once more than 70 characters
// stand on the line (the new line begins with that space). The text's own line breaks stay
// and restart the count.
std::string wrap_for_print(std::string_view text);

} // namespace tallaroo
