/*
 * Names the system's zone and the user's locale, and works out a zone's offsets from the rule the
 * registry keeps under its key name. The process's own zone is never switched: the rule is passed
 * along with each sampled time. Results are cached by name under a mutex.
 */
#include <windows.h>

#include <map>
#include <mutex>

#include "common/local_time_windows.h"
#include "platform/time_zone.h"
#include "platform/windows_text.h"

namespace kelvarin {

namespace {

// A zone's rule as the registry keeps it under its key name.
struct RegistryRule {
    // The registry's bytes are copied straight over these fields, so their order and widths must
    // stay: three 4-byte LONGs and two 16-byte SYSTEMTIMEs, 44 bytes. Biases are in minutes, UTC
    // minus local time.
    LONG bias;
    LONG standardBias;
    LONG daylightBias;
    SYSTEMTIME standardDate;
    SYSTEMTIME daylightDate;
};

std::int32_t OffsetOf(std::int64_t seconds, const TIME_ZONE_INFORMATION& zone) {
    // Local clock time counted as if it were UTC, less the true time: 12:00 UTC shown as 13:00
    // gives 3600.
    return static_cast<std::int32_t>(SecondsOfCivil(ToLocalTimeIn(seconds, &zone)) - seconds);
}

}  // namespace

std::string PresentTimeZone() {
    DYNAMIC_TIME_ZONE_INFORMATION zone{};
    if (GetDynamicTimeZoneInformation(&zone) == TIME_ZONE_ID_INVALID) return {};
    return Utf8Of(zone.TimeZoneKeyName);
}

// The zone's present rule applied to every year, as the system renders
// local times (SystemTimeToTzSpecificLocalTime) for the present zone.
std::optional<ZoneOffsets> OffsetsOfTimeZone(const std::string& zone) {
    // A backslash separates registry keys, so such a name would reach below the zones' own keys.
    if (zone.empty() || zone[0] == '#' || zone.find('\\') != std::string::npos) return std::nullopt;
    static std::mutex guard;
    static std::map<std::string, ZoneOffsets> known;
    const std::lock_guard<std::mutex> lock(guard);
    if (const auto found = known.find(zone); found != known.end()) return found->second;
    const std::wstring key = L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Time Zones\\" + Widen(zone);
    RegistryRule rule{};
    DWORD size = sizeof rule;
    if (RegGetValueW(HKEY_LOCAL_MACHINE, key.c_str(), L"TZI", RRF_RT_REG_BINARY, nullptr, &rule, &size) !=
            ERROR_SUCCESS ||
        size != sizeof rule) {
        // A failed lookup is not cached, so the next call reads the registry again.
        return std::nullopt;
    }
    TIME_ZONE_INFORMATION info{};
    info.Bias = rule.bias;
    info.StandardBias = rule.standardBias;
    info.DaylightBias = rule.daylightBias;
    info.StandardDate = rule.standardDate;
    info.DaylightDate = rule.daylightDate;
    const ZoneOffsets offsets = SampledOffsets([&info](std::int64_t seconds) { return OffsetOf(seconds, info); });
    known.emplace(zone, offsets);
    return offsets;
}

std::string PresentTimeLocale() {
    wchar_t name[LOCALE_NAME_MAX_LENGTH];
    return GetUserDefaultLocaleName(name, LOCALE_NAME_MAX_LENGTH) > 0 ? Utf8Of(name) : std::string();
}

}  // namespace kelvarin
