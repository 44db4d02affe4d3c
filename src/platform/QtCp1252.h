#pragma once

#include <QString>
#include <optional>
#include <string>

namespace tallaroo {

// Text of the game's files (CP-1252 bytes) for a widget, and back. to_cp1252 gives nothing
// when the text holds a character CP-1252 cannot store.
QString from_cp1252(const std::string& bytes);
std::optional<std::string> to_cp1252(const QString& text);

} // namespace tallaroo
