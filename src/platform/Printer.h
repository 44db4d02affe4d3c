#pragma once

#include <string>

namespace tallaroo {

class MessageBoxes;

// One print job on the default printer, without a dialog: the title line, an empty line
// and the text, in the printer's default font. Texts are CP-1252; line ends are CR LF.
class Printer {
public:
    virtual ~Printer() = default;
    // False when there is no default printer or the job failed.
    virtual bool print_job(const std::string& title, const std::string& text) = 0;
};

// Prints and, when that fails, tells the player so; the game goes on either way.
bool print_or_tell(Printer& printer, MessageBoxes& messages, const std::string& title,
                   const std::string& text);

} // namespace tallaroo
