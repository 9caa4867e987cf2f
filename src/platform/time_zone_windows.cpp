#include <windows.h>

#include "platform/time_zone.h"
#include "platform/windows_text.h"

namespace kelvarin {

std::string PresentTimeZone() {
    DYNAMIC_TIME_ZONE_INFORMATION zone{};
    if (GetDynamicTimeZoneInformation(&zone) == TIME_ZONE_ID_INVALID) return {};
    return Utf8Of(zone.TimeZoneKeyName);
}

// The stamps of another zone are compared as they are: the system's zone
// alone is at hand here.
std::optional<ZoneOffsets> OffsetsOfTimeZone(const std::string&) { return std::nullopt; }

std::string PresentTimeLocale() {
    wchar_t name[LOCALE_NAME_MAX_LENGTH];
    return GetUserDefaultLocaleName(name, LOCALE_NAME_MAX_LENGTH) > 0 ? Utf8Of(name) : std::string();
}

}  // namespace kelvarin
