#include <gtest/gtest.h>

#include "common/display_patterns.h"
#include "platform/display_settings.h"

namespace kelvarin {
namespace {

// The tests run under Wine's en-US settings: the patterns must come out in
// their American forms, days counted from Sunday.
TEST(DisplaySettingsWindows, userLocaleRendersTheAmericanForms) {
    const DisplayLocale locale = SystemDisplayLocale();
    LocalTime t;
    t.year = 1997;
    t.month = 3;
    t.day = 7;
    t.hour = 19;
    t.minute = 57;
    t.second = 8;
    t.weekday = 5;
    EXPECT_EQ(FormatStamp(t, locale), "03/07/97  07:57:08 PM");
    EXPECT_EQ(FormatMediumDate(t, locale), "Mar 07, 1997");
    EXPECT_EQ(FormatShortTime(t, locale), "7:57 PM");
    EXPECT_EQ(FormatLongDate(t, locale), "Friday, March 7, 1997");
    EXPECT_EQ(FormatThousands(1234567, locale), "1,234,567");
    EXPECT_EQ(FormatOneDecimal(45.64, locale), "45.6");
    EXPECT_EQ(locale.longDays[0], "Sunday");
    EXPECT_EQ(locale.longMonths[11], "December");
}

}  // namespace
}  // namespace kelvarin
