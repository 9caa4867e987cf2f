#pragma once

#include <cstdint>

#include "common/display_patterns.h"

struct _TIME_ZONE_INFORMATION;

namespace kelvarin {

// A file time in local time for its own date: the zone's bias and the
// daylight-saving rule of that date, not today's. `zone` null means the
// system's zone. ToLocalTime(seconds) is this with the system's zone.
LocalTime ToLocalTimeIn(std::int64_t secondsSinceEpoch, const _TIME_ZONE_INFORMATION* zone);

}  // namespace kelvarin
