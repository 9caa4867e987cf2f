/*
 * Breaks a file time into local calendar fields through localtime_r.
 */
#include <ctime>

#include "common/display_patterns.h"

namespace kelvarin {

LocalTime ToLocalTime(std::int64_t secondsSinceEpoch) {
    const std::time_t when = static_cast<std::time_t>(secondsSinceEpoch);
    std::tm tm{};
    // A time that cannot be converted yields the defaults, midnight on 1970-01-01.
    if (localtime_r(&when, &tm) == nullptr) return LocalTime();
    LocalTime t;
    t.year = tm.tm_year + 1900;
    t.month = tm.tm_mon + 1;
    t.day = tm.tm_mday;
    t.hour = tm.tm_hour;
    t.minute = tm.tm_min;
    t.second = tm.tm_sec;
    t.weekday = tm.tm_wday;
    return t;
}

}  // namespace kelvarin
