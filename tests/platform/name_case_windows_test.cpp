#include <gtest/gtest.h>

#include <string>

#include "platform/name_case.h"

namespace kelvarin {
namespace {

// Names in the ANSI code page (1252 here) change case as Windows' file names
// do; a letter whose other case the code page cannot spell stays as it is.
TEST(NameCaseWindows, mapsLettersOfTheCodePage) {
    const struct {
        const char* name;
        const char* upper;
        const char* lower;
    } cases[] = {
        {"Readme.Txt", "README.TXT", "readme.txt"},
        {"\xc9t\xe9.txt", "\xc9T\xc9.TXT", "\xe9t\xe9.txt"},  // Été.txt
        {"\xff", "\x9f", "\xff"},                             // ÿ and Ÿ
        {"\xb5m", "\xb5M", "\xb5m"},                          // µ: its capital is not in 1252
        {"caf?.dat", "CAF?.DAT", "caf?.dat"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ToUpperName(c.name), c.upper);
        std::string lower = c.name;
        LowerNameInPlace(lower);
        EXPECT_EQ(lower, c.lower);
        std::string upper = c.name;
        UpperNameInPlace(upper);
        EXPECT_EQ(upper, c.upper);
    }
}

}  // namespace
}  // namespace kelvarin
