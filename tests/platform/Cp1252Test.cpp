/*
 * Runs one table of text pairs through the conversion between Windows-1252 and UTF-8 both ways,
 * then checks that UTF-8 with no single-byte equivalent, or malformed UTF-8, is refused.
 */
#include "platform/Cp1252.h"

#include <gtest/gtest.h>

namespace tallaroo {
namespace {

TEST(Cp1252, ConvertsBothWays) {
    // Byte 0xe9 keeps its number as U+00E9, but 0x80 stands for U+20AC, three bytes in UTF-8.
    const struct {
        std::string cp1252;
        std::string utf8;
    } cases[] = {
        {"Plain ASCII", "Plain ASCII"},
        {"Caf\xe9", "Caf\xc3\xa9"},
        {"\x80 euro", "\xe2\x82\xac euro"},
        {"\x93quoted\x94", "\xe2\x80\x9cquoted\xe2\x80\x9d"},
        {"\x9f", "\xc5\xb8"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cp1252_to_utf8(c.cp1252), c.utf8);
        EXPECT_EQ(utf8_to_cp1252(c.utf8), c.cp1252);
    }
}

TEST(Cp1252, RefusesWhatItCannotStore) {
    EXPECT_FALSE(utf8_to_cp1252("\xe4\xb8\xad"));     // a Chinese character
    EXPECT_FALSE(utf8_to_cp1252("\xf0\x9f\x98\x80")); // an emoji
    EXPECT_FALSE(utf8_to_cp1252("\xc3"));             // cut short
    EXPECT_FALSE(utf8_to_cp1252("\xa9"));             // a stray continuation byte
}

} // namespace
} // namespace tallaroo
