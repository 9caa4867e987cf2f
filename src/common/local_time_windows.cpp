#include "common/local_time_windows.h"

#include <windows.h>

namespace kelvarin {

namespace {

// 100-nanosecond intervals between 1601-01-01 and 1970-01-01.
constexpr std::int64_t kEpochOffset = 116444736000000000LL;

}  // namespace

LocalTime ToLocalTimeIn(std::int64_t secondsSinceEpoch, const TIME_ZONE_INFORMATION* zone) {
    const std::uint64_t ticks = static_cast<std::uint64_t>(secondsSinceEpoch * 10000000LL + kEpochOffset);
    FILETIME utc;
    utc.dwLowDateTime = static_cast<DWORD>(ticks & 0xFFFFFFFFu);
    utc.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
    // FileTimeToLocalFileTime would apply today's daylight-saving bias to
    // every date, moving every stamp by an hour after each clock change.
    SYSTEMTIME universal;
    SYSTEMTIME local;
    if (!FileTimeToSystemTime(&utc, &universal) || !SystemTimeToTzSpecificLocalTime(zone, &universal, &local)) {
        return LocalTime();
    }
    LocalTime t;
    t.year = local.wYear;
    t.month = local.wMonth;
    t.day = local.wDay;
    t.hour = local.wHour;
    t.minute = local.wMinute;
    t.second = local.wSecond;
    t.weekday = local.wDayOfWeek;
    return t;
}

LocalTime ToLocalTime(std::int64_t secondsSinceEpoch) { return ToLocalTimeIn(secondsSinceEpoch, nullptr); }

}  // namespace kelvarin
