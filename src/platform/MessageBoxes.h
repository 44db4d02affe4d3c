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
    // The same with the desktop's "Do not show this again" check box under the text;
    // `put_away` tells whether the player ticked it.
    virtual MessageAnswer show_with_put_away(const std::string& text, const std::string& title,
                                             MessageIcon icon, MessageButtons buttons,
                                             MessageAnswer default_button, bool& put_away) {
        put_away = false;
        return show(text, title, icon, buttons, default_button);
    }
};

inline constexpr const char* put_away_caption = "Do not show this again";

// The quit question every screen asks.
bool ask_quit(MessageBoxes& messages);

} // namespace tallaroo
