#pragma once

#include <optional>
#include <string>

#include "common/stamp_zone.h"

namespace kelvarin {

// The name of the time zone local times are rendered in: on POSIX, TZ as
// set (a leading ':' dropped; an empty one is UTC), else the zone
// /etc/localtime links to or /etc/timezone names; on Windows, the system
// zone's key name. "" when it cannot be told.
std::string PresentTimeZone();

// The offsets of the zone a name of PresentTimeZone gives, over 1900-2100;
// nullopt when the name names no zone this machine knows. Sets the process's
// zone for a moment (POSIX): call it where no other thread renders times.
std::optional<ZoneOffsets> OffsetsOfTimeZone(const std::string& zone);

// The name of the locale times are rendered in ("" when it cannot be told).
std::string PresentTimeLocale();

}  // namespace kelvarin
