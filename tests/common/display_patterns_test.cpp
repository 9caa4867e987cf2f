/*
 * Pins down the exact text that the formatters give for times, dates and numbers. Most tests walk
 * a table and compare each rendering under the American locale; two others change the locale to
 * show that names, date form and separators are taken from it. Times are built by hand with At,
 * except where a test starts from seconds since 1970 and so fixes the zone first.
 */
#include "common/display_patterns.h"

#include <gtest/gtest.h>

#include "support/time_zone.h"

namespace kelvarin {
namespace {

// Leaves weekday at its default, so a test that renders the day's name has to set it itself.
LocalTime At(int year, int month, int day, int hour, int minute, int second) {
    LocalTime t;
    t.year = year;
    t.month = month;
    t.day = day;
    t.hour = hour;
    t.minute = minute;
    t.second = second;
    return t;
}

using TimeRenderer = std::string (*)(const LocalTime&, const DisplayLocale&);

// The formatter is part of the case because the three tested here share one signature and so fit
// one table.
struct TimeCase {
    TimeRenderer render;
    LocalTime time;
    const char* expected;
};

TEST(DisplayPatterns, timesAndDates_renderAmericanForms) {
    const TimeRenderer stamp = FormatStamp, medium = FormatMediumDate, shortTime = FormatShortTime;
    const TimeCase cases[] = {
        {stamp, At(1997, 3, 7, 19, 57, 8), "03/07/97  07:57:08 PM"},
        {stamp, At(1997, 3, 7, 0, 0, 0), "03/07/97  12:00:00 AM"},  // midnight
        {stamp, At(1997, 3, 7, 0, 59, 59), "03/07/97  12:59:59 AM"},
        {stamp, At(1997, 3, 7, 11, 59, 59), "03/07/97  11:59:59 AM"},
        {stamp, At(1997, 3, 7, 12, 0, 0), "03/07/97  12:00:00 PM"},  // noon
        {stamp, At(1997, 3, 7, 13, 5, 9), "03/07/97  01:05:09 PM"},
        {stamp, At(2000, 12, 31, 23, 59, 59), "12/31/00  11:59:59 PM"},
        {medium, At(1997, 3, 7, 19, 57, 8), "Mar 07, 1997"},
        {medium, At(2024, 12, 25, 0, 0, 0), "Dec 25, 2024"},
        {shortTime, At(1997, 3, 7, 19, 57, 8), "7:57 PM"},
        {shortTime, At(1997, 3, 7, 0, 5, 0), "12:05 AM"},
        {shortTime, At(1997, 3, 7, 12, 30, 0), "12:30 PM"},
        {shortTime, At(1997, 3, 7, 10, 0, 0), "10:00 AM"},
    };
    for (const TimeCase& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(c.render(c.time, DisplayLocale::American()), c.expected);
    }
}

TEST(DisplayPatterns, fileTimes_renderInLocalTime) {
    // Has to come before ToLocalTime, or the expected hours would depend on the zone of the
    // machine.
    testsupport::UseUtc();
    const DisplayLocale us = DisplayLocale::American();
    // 857764628 is 1997-03-07 19:57:08 UTC, a Friday.
    const LocalTime t = ToLocalTime(857764628);
    EXPECT_EQ(FormatStamp(t, us), "03/07/97  07:57:08 PM");
    EXPECT_EQ(FormatLongDate(t, us), "Friday, March 07, 1997");
    EXPECT_EQ(FormatLongDate(ToLocalTime(946684799), us), "Friday, December 31, 1999");
}

TEST(DisplayPatterns, longDate_followsTheLocalesForm) {
    DisplayLocale german = DisplayLocale::American();
    // Both name tables count from zero: index 2 is March, and index 5 is Friday with Sunday as 0.
    german.longMonths[2] = "März";
    german.longDays[5] = "Freitag";
    // Quoted text is copied as it stands, while the d after it is again the day without a leading
    // zero, hence the closing 7.
    german.longDateFormat = "dddd, d. MMMM yyyy 'um' d";
    LocalTime friday = At(1997, 3, 7, 0, 0, 0);
    friday.weekday = 5;
    EXPECT_EQ(FormatLongDate(friday, german), "Freitag, 7. März 1997 um 7");
}

struct NumberCase {
    double value;
    const char* expected;
};

// The value is rounded to tenths first and a zero is then dropped on either side of the point:
// 99.96 becomes 100.0 and prints as "100.", while 0.04 becomes 0.0 and leaves only the point. A
// half goes up, as 1234.25 shows.
TEST(DisplayPatterns, oneDecimal_dropsZeroDigits) {
    const NumberCase cases[] = {
        {45.6, "45.6"}, {100, "100."},   {0.04, "."},   {0, "."},     {0.05, ".1"},
        {1.5, "1.5"},   {99.96, "100."}, {12.0, "12."}, {0.96, "1."}, {1234.25, "1234.3"},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(FormatOneDecimal(c.value, DisplayLocale::American()), c.expected);
    }
}

// Both forms group by threes and let long numbers grow past the pattern; the second also pads with
// zeros to five digits.
struct WholeCase {
    std::int64_t value;
    const char* thousands;   // "###,###,###"
    const char* fiveDigits;  // "00,000"
};

TEST(DisplayPatterns, wholeNumbers_groupThousands) {
    const WholeCase cases[] = {
        {1024, "1,024", "01,024"},
        {8192, "8,192", "08,192"},
        {5, "5", "00,005"},
        {999, "999", "00,999"},
        {65535, "65,535", "65,535"},
        {123456, "123,456", "123,456"},
        {1234567890, "1,234,567,890", "1,234,567,890"},
    };
    for (const WholeCase& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(FormatThousands(c.value, DisplayLocale::American()), c.thousands);
        EXPECT_EQ(FormatFiveDigits(c.value, DisplayLocale::American()), c.fiveDigits);
    }
}

TEST(DisplayPatterns, separators_comeFromTheLocale) {
    // Every separator differs from its American counterpart, so one written into a formatter would
    // show up here.
    const DisplayLocale l{.dateSeparator = ".",
                          .timeSeparator = "-",
                          .am = "vorm.",
                          .pm = "nachm.",
                          .thousandsSeparator = ".",
                          .decimalPoint = ","};
    EXPECT_EQ(FormatStamp(At(1997, 3, 7, 19, 57, 8), l), "03.07.97  07-57-08 nachm.");
    EXPECT_EQ(FormatOneDecimal(45.6, l), "45,6");
    EXPECT_EQ(FormatFiveDigits(8192, l), "08.192");
}

}  // namespace
}  // namespace kelvarin
