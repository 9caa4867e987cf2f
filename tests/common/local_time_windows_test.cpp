#include "common/local_time_windows.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace kelvarin {
namespace {

// US Eastern time: UTC-5, UTC-4 from the second Sunday of March (02:00) to
// the first Sunday of November (02:00).
TIME_ZONE_INFORMATION Eastern() {
    TIME_ZONE_INFORMATION zone{};
    zone.Bias = 300;
    zone.StandardBias = 0;
    zone.DaylightBias = -60;
    zone.StandardDate.wMonth = 11;
    zone.StandardDate.wDayOfWeek = 0;
    zone.StandardDate.wDay = 1;
    zone.StandardDate.wHour = 2;
    zone.DaylightDate.wMonth = 3;
    zone.DaylightDate.wDayOfWeek = 0;
    zone.DaylightDate.wDay = 2;
    zone.DaylightDate.wHour = 2;
    return zone;
}

std::string Text(const LocalTime& t) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d w%d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second, t.weekday);
    return text;
}

// Each file time is shifted by the rule of its own date, whatever the date
// today: a winter file keeps its winter stamp through the summer.
TEST(LocalTimeWindows, eachDateTakesItsOwnDaylightSavingRule) {
    const TIME_ZONE_INFORMATION zone = Eastern();
    struct Case {
        const char* what;
        std::int64_t utc;
        const char* local;
    } cases[] = {
        {"winter", 1705320000, "2024-01-15 07:00:00 w1"},  // 12:00 UTC
        {"summer", 1719835200, "2024-07-01 08:00:00 w1"},  // 12:00 UTC
        {"spring, last standard second", 1710053999, "2024-03-10 01:59:59 w0"},
        {"spring, clocks jump to 03:00", 1710054000, "2024-03-10 03:00:00 w0"},
        {"autumn, last daylight second", 1730613599, "2024-11-03 01:59:59 w0"},
        {"autumn, clocks fall back to 01:00", 1730613600, "2024-11-03 01:00:00 w0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Text(ToLocalTimeIn(c.utc, &zone)), c.local);
    }
}

// The tests run with TZ=UTC, which Wine takes for the system's zone; dates
// before 1970 and on both sides of 2000 keep their fields (weekday 0 is Sunday).
TEST(LocalTimeWindows, systemZoneIsTheOneTheRunSets) {
    EXPECT_EQ(Text(ToLocalTime(1000000000)), "2001-09-09 01:46:40 w0");
    EXPECT_EQ(Text(ToLocalTime(-286800345)), "1960-11-29 13:14:15 w2");
    EXPECT_EQ(Text(ToLocalTime(-14182940)), "1969-07-20 20:17:40 w0");
    EXPECT_EQ(Text(ToLocalTime(-1)), "1969-12-31 23:59:59 w3");
    EXPECT_EQ(Text(ToLocalTime(946684799)), "1999-12-31 23:59:59 w5");
    EXPECT_EQ(Text(ToLocalTime(946684800)), "2000-01-01 00:00:00 w6");
}

}  // namespace
}  // namespace kelvarin
