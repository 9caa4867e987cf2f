// Case mapping and code-page texts, character by character.
#include "common/text.h"

#include <gtest/gtest.h>

#include <string>

#include "common/windows_1252.h"

namespace kelvarin {
namespace {

// Every ASCII letter maps; the characters beside each run of letters ('@',
// '[', '`', '{'), digits and bytes from 0x80 up stay as they are.
TEST(CaseMapping, everyAsciiLetterAndNothingElse) {
    const std::string lower = "abcdefghijklmnopqrstuvwxyz";
    const std::string upper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const std::string others = "@[`{09_.~ \x7f\xc3\xa9\xe0\xff";
    EXPECT_EQ(ToUpperAscii(lower + others), upper + others);
    EXPECT_EQ(ToLowerAscii(upper + others), lower + others);
    EXPECT_EQ(ToUpperAscii(upper), upper);
    EXPECT_EQ(ToLowerAscii(lower), lower);
    std::string text = lower + others;
    UpperAsciiInPlace(text);
    EXPECT_EQ(text, upper + others);
    LowerAsciiInPlace(text);
    EXPECT_EQ(text, lower + others);
}

// The code page's 0x80-0x9F as published, its five undefined bytes as the
// control characters of the same number, and Latin-1 around them.
TEST(Windows1252, eachByteOfTheUpperHalfAsItsCharacter) {
    const char* expected[32] = {
        "\u20AC", "\u0081", "\u201A", "\u0192", "\u201E", "\u2026", "\u2020", "\u2021", "\u02C6", "\u2030", "\u0160",
        "\u2039", "\u0152", "\u008D", "\u017D", "\u008F", "\u0090", "\u2018", "\u2019", "\u201C", "\u201D", "\u2022",
        "\u2013", "\u2014", "\u02DC", "\u2122", "\u0161", "\u203A", "\u0153", "\u009D", "\u017E", "\u0178",
    };
    for (int byte = 0x80; byte < 0xA0; ++byte) {
        SCOPED_TRACE(byte);
        EXPECT_EQ(Windows1252ToUtf8(std::string(1, static_cast<char>(byte))), expected[byte - 0x80]);
    }
    EXPECT_EQ(Windows1252ToUtf8("A\x7f\xa0\xa9\xc9\xe9\xff"), "A\x7f\u00A0\u00A9\u00C9\u00E9\u00FF");
    EXPECT_EQ(Windows1252ToUtf8(""), "");
}

}  // namespace
}  // namespace kelvarin
