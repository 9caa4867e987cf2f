#pragma once

#include <cstdint>
#include <string>

#include "common/display_locale.h"

namespace kelvarin {

struct LocalTime {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;
    int hour = 0;  // 0..23
    int minute = 0;
    int second = 0;
    int weekday = 4;  // 0 = Sunday
};

// Broken-down local time of a file time in seconds since the epoch.
LocalTime ToLocalTime(std::int64_t secondsSinceEpoch);

// "mm/dd/yy  hh:mm:ss AM/PM": 21 characters under American settings
// ("03/07/97  07:57:08 PM"); AM/PM renders as two letters.
std::string FormatStamp(const LocalTime& t, const DisplayLocale& locale);
// "mmm dd, yyyy"
std::string FormatMediumDate(const LocalTime& t, const DisplayLocale& locale);
// "h:mm AM/PM"
std::string FormatShortTime(const LocalTime& t, const DisplayLocale& locale);
// The system's long date form.
std::string FormatLongDate(const LocalTime& t, const DisplayLocale& locale);

// "###.#": integer digits without leading zeros (none for 0), the decimal
// point always, then the decimal digit unless it is 0.
std::string FormatOneDecimal(double value, const DisplayLocale& locale);
// "###,###,###"
std::string FormatThousands(std::int64_t value, const DisplayLocale& locale);
// "00,000": at least five digits, with thousands separators.
std::string FormatFiveDigits(std::int64_t value, const DisplayLocale& locale);

}  // namespace kelvarin
