/*
 * Converts between CP-1252 bytes, Unicode code points and UTF-8 through one 32-entry table.
 * Outward, each byte becomes a code point and, for UTF-8, is then encoded. Inward, UTF-8 is
 * decoded one character at a time and the code point is looked up backwards in the same table.
 * Outward conversion has no failure result; inward conversion has.
 */
#include "Cp1252.h"

namespace tallaroo {

namespace {
// Bytes 0x80..0x9F; 0 marks the five bytes CP-1252 leaves undefined (kept as C1 controls).
constexpr char32_t high_table[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Byte 0x80 takes entry 0 and becomes 0x20AC; byte 0x81 finds 0 there and stays 0x81. Bytes
// outside 0x80 to 0x9F are their own code points.
char32_t byte_to_code_point(unsigned char b) {
    if (b >= 0x80 && b < 0xA0) {
        const char32_t mapped = high_table[b - 0x80];
        return mapped != 0 ? mapped : b;
    }
    return b;
}

// 0x20AC falls in the three-byte branch and is written as E2 82 AC.
void append_utf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}
} // namespace

std::u32string cp1252_to_code_points(std::string_view bytes) {
    std::u32string out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        out += byte_to_code_point(static_cast<unsigned char>(c));
    }
    return out;
}

std::string cp1252_to_utf8(std::string_view bytes) {
    std::string out;
    // Only a starting size: one byte can grow to three in UTF-8.
    out.reserve(bytes.size());
    for (char c : bytes) {
        append_utf8(out, byte_to_code_point(static_cast<unsigned char>(c)));
    }
    return out;
}

std::optional<char> code_point_to_cp1252(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
        return static_cast<char>(cp);
    }
    // 0x20AC matches at i = 0 and gives byte 0x80.
    for (int i = 0; i < 32; ++i) {
        if (high_table[i] == cp && cp != 0) {
            return static_cast<char>(0x80 + i);
        }
    }
    return std::nullopt;
}

// One character that fails spoils the whole text: nothing is returned, not even the part converted
// so far.
std::optional<std::string> utf8_to_cp1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        char32_t cp = 0;
        int extra = 0;
        if (b < 0x80) {
            cp = b;
        } else if ((b & 0xE0) == 0xC0) {
            cp = b & 0x1F;
            extra = 1;
        } else if ((b & 0xF0) == 0xE0) {
            cp = b & 0x0F;
            extra = 2;
        } else if ((b & 0xF8) == 0xF0) {
            cp = b & 0x07;
            extra = 3;
        } else {
            return std::nullopt;
        }
        // i + extra is the index of the character's last byte. A text of just E2 82 gives 0 + 2 >=
        // 2 and stops here, before the loop reads past the end.
        if (i + extra >= utf8.size() && extra > 0) {
            return std::nullopt;
        }
        for (int k = 1; k <= extra; ++k) {
            const auto cont = static_cast<unsigned char>(utf8[i + k]);
            if ((cont & 0xC0) != 0x80) {
                return std::nullopt;
            }
            // For E2 82 AC, cp goes from 2 to 0x82 and then to 0x20AC.
            cp = (cp << 6) | (cont & 0x3F);
        }
        const auto mapped = code_point_to_cp1252(cp);
        if (!mapped) {
            return std::nullopt;
        }
        out += *mapped;
        i += 1 + extra;
    }
    return out;
}

} // namespace tallaroo
