#pragma once

#include <string>

namespace tallaroo {

enum class MessageIcon { None, Information, Warning, Question, Critical };
enum class MessageButtons { Ok, YesNo };
enum class MessageAnswer { Ok, Yes, No };

// Modal message boxes. Texts are UTF-8; line breaks are "\n".
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    virtual MessageAnswer show(const std::string& text, const std::string& title, MessageIcon icon,
                               MessageButtons buttons, MessageAnswer default_button) = 0;
};

// The quit question every screen asks.
bool ask_quit(MessageBoxes& messages);

} // namespace tallaroo
