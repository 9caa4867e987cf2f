#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/display_locale.h"
#include "common/display_patterns.h"

namespace kelvarin {

// A time zone as its offsets from UTC: from each change's moment on (seconds
// since the epoch), that many seconds east of UTC. The first offset also
// holds before the first change.
struct ZoneOffsets {
    std::vector<std::pair<std::int64_t, std::int32_t>> changes;

    std::int32_t OffsetAt(std::int64_t seconds) const;
};

// The offsets a zone's `offsetAt` (seconds east of UTC at a moment) gives
// over 1900-2100: tried a day at a time, each change then found to the
// second between two days.
ZoneOffsets SampledOffsets(const std::function<std::int32_t(std::int64_t)>& offsetAt);

// Seconds since the epoch of a civil time read as UTC.
std::int64_t SecondsOfCivil(const LocalTime& t);
// The broken-down time of a moment in `zone`.
LocalTime LocalTimeIn(std::int64_t seconds, const ZoneOffsets& zone);

// The year a stamp's two-digit year names at the moment `now` (seconds since
// the epoch): the latest year ending in those digits that is not after the
// present year. A stamp names a time already past, so 69 is 1969 and 26 is
// 2026 in 2027. The present year is taken a day ahead of UTC, the year some
// time zone may already be in.
int FullYearOf(int twoDigits, std::int64_t now);

// The moment a stamp text names in `zone` (read as ParseStamp reads it, its
// two-digit year as FullYearOf reads it at `now`);
// nullopt when it does not parse or names a local time the zone skips.
std::optional<std::int64_t> MomentOfStamp(std::string_view stamp, const ZoneOffsets& zone, const DisplayLocale& locale,
                                          std::int64_t now);

// A stamp stored as rendered in `saved`, as it is stored when rendered in
// the present zone (the C library's): the same moment, for a comparison
// with the files' present stamps. nullopt when the stamp does not name a
// moment (then it is compared as it is).
std::optional<std::string> RestampedFrom(std::string_view stamp, const ZoneOffsets& saved, const DisplayLocale& locale,
                                         std::int64_t now);

}  // namespace kelvarin
