#pragma once

#include <QString>
#include <ostream>

// GoogleTest prints a QString it cannot show as a list of two-byte objects; this shows the
// text. Found by argument lookup, so it lives beside QString, in the global namespace.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
