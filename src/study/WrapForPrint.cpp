/*
 * Copies the text once, counting characters since the last break and adding a break before a space
 * when the line is long enough.
 */
#include "WrapForPrint.h"

namespace tallaroo {

std::string wrap_for_print(std::string_view text) {
    std::string wrapped;
    // A break adds two characters and takes at least 71 to earn, so one spare per 35 is enough.
    wrapped.reserve(text.size() + text.size() / 35);
    int counter = 0;
    for (const char ch : text) {
        if (ch == '\r') {
            counter = 0;
        }
        if (ch == ' ' && counter > 70) {
            wrapped += "\r\n";
            counter = 0;
        }
        wrapped += ch;
        ++counter;
    }
    return wrapped;
}

} // namespace tallaroo
