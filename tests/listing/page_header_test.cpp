// The texts at the top of each printed page.
#include "listing/page_header.h"

#include <gtest/gtest.h>

namespace kelvarin {
namespace {

TEST(PageHeader, titleIsVersionThenTwentyOneBlanksThenLongDate) {
    LocalTime friday;
    friday.year = 1997;
    friday.month = 3;
    friday.day = 7;
    friday.weekday = 5;
    const PageHeader header = MakePageHeader("/srv/Win95", "12 Files [1.5MB]", friday, DisplayLocale::American());
    EXPECT_EQ(header.title, "Kelvarin V1.0                     Friday, March 07, 1997");
    EXPECT_EQ(header.path, "/SRV/WIN95");
    EXPECT_EQ(header.summary, "12 FILES [1.5MB]");
}

TEST(PageHeader, upperCasingLeavesNonAsciiBytesAlone) {
    // "é" in UTF-8 must come through unchanged.
    const PageHeader header = MakePageHeader("/d\xC3\xA9j\xC3\xA0", "", LocalTime(), DisplayLocale::American());
    EXPECT_EQ(header.path, "/D\xC3\xA9J\xC3\xA0");
}

}  // namespace
}  // namespace kelvarin
