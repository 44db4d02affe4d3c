/*
 * Carries CP-1252 text to and from QString through the code point functions, one character at a
 * time.
 */
#include "QtCp1252.h"

#include "Cp1252.h"

namespace tallaroo {

QString from_cp1252(const std::string& bytes) {
    const std::u32string points = cp1252_to_code_points(bytes);
    QString text;
    text.reserve(static_cast<qsizetype>(points.size()));
    for (char32_t cp : points) {
        // One QChar is enough, as CP-1252 has no character above 0xFFFF.
        text.append(QChar(static_cast<char16_t>(cp)));
    }
    return text;
}

std::optional<std::string> to_cp1252(const QString& text) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    for (QChar ch : text) {
        // A surrogate is half of a character above 0xFFFF, which CP-1252 cannot hold.
        if (ch.isSurrogate()) {
            return std::nullopt;
        }
        const auto mapped = code_point_to_cp1252(ch.unicode());
        if (!mapped) {
            return std::nullopt;
        }
        out += *mapped;
    }
    return out;
}

} // namespace tallaroo
