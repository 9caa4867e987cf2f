#include <gtest/gtest.h>

#include <string>

#include "platform/name_case.h"

namespace kelvarin {
namespace {

// Names are the file system's bytes: only ASCII letters change case, so a
// UTF-8 name keeps every byte of its other letters.
TEST(NameCasePosix, mapsAsciiLettersOnly) {
    EXPECT_EQ(ToUpperName("Readme.Txt"), "README.TXT");
    EXPECT_EQ(ToUpperName("\xc3\xa9t\xc3\xa9.txt"), "\xc3\xa9T\xc3\xa9.TXT");
    std::string lower = "\xc3\x89T\xc3\x89.TXT";
    LowerNameInPlace(lower);
    EXPECT_EQ(lower, "\xc3\x89t\xc3\x89.txt");
}

}  // namespace
}  // namespace kelvarin
