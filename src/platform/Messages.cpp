/*
 * Builds two shared dialogs on the MessageBoxes and Printer interfaces, so neither function needs
 * Qt itself.
 */
#include "MessageBoxes.h"
#include "Printer.h"

namespace tallaroo {

// No is passed as the default button, so a hasty Enter keeps the game open.
bool ask_quit(MessageBoxes& messages) {
    return messages.show("Are You Sure You Want To Quit?", "Quit?", MessageIcon::Question,
                         MessageButtons::YesNo, MessageAnswer::No) == MessageAnswer::Yes;
}

bool print_or_tell(Printer& printer, MessageBoxes& messages, const std::string& title,
                   const std::string& text) {
    if (printer.print_job(title, text)) {
        return true;
    }
    // The box is modal, so false reaches the caller only after the player has closed it.
    messages.show("Tallaroo could not print: no printer is set up, or the printer did not "
                  "accept the job.\n\nCheck that a default printer is installed and switched "
                  "on, then try again.",
                  "Printing", MessageIcon::Warning, MessageButtons::Ok, MessageAnswer::Ok);
    return false;
}

} // namespace tallaroo
