/*
 * Names the zone and locale times are rendered in, and turns a zone name into offsets by pointing
 * the process's TZ at it, sampling localtime_r and putting TZ back. One mutex covers both the
 * cache of results and the switch of TZ, so two lookups cannot mix their zones.
 */
#include "platform/time_zone.h"

#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <mutex>

namespace kelvarin {

namespace {

bool IsFile(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A name the C library reads as a zone rather than taking it for UTC: a
// rule of its own ("CET-1CEST,M3.5.0,M10.5.0/3", "UTC0") or a zone file.
bool IsKnownZone(const std::string& zone) {
    if (zone.empty() || zone[0] == '#') return false;
    // "EST5EDT" has digits and no slash, so it passes as a rule without a file; "Etc/GMT+5" has a
    // slash and must exist as a zone file.
    if (zone.find_first_of("0123456789") != std::string::npos && zone.find('/') == std::string::npos) return true;
    if (zone[0] == '/') return IsFile(zone);
    // Such a name could lead out of the zone directory.
    if (zone.find("..") != std::string::npos) return false;
    const char* dir = std::getenv("TZDIR");
    return IsFile(std::string(dir != nullptr && *dir != '\0' ? dir : "/usr/share/zoneinfo") + "/" + zone);
}

std::int32_t OffsetOf(std::int64_t seconds) {
    const std::time_t when = static_cast<std::time_t>(seconds);
    std::tm tm{};
    return localtime_r(&when, &tm) != nullptr ? static_cast<std::int32_t>(tm.tm_gmtoff) : 0;
}

}  // namespace

std::string PresentTimeZone() {
    if (const char* tz = std::getenv("TZ")) {
        std::string zone = tz;
        if (!zone.empty() && zone[0] == ':') zone.erase(0, 1);
        return zone.empty() ? "UTC" : zone;
    }
    char target[4096];
    // readlink writes no terminator, so the string is built from the length. It fails when
    // /etc/localtime is a plain file, and /etc/timezone is tried next.
    const ssize_t length = readlink("/etc/localtime", target, sizeof target - 1);
    if (length > 0) {
        const std::string path(target, static_cast<std::size_t>(length));
        const std::size_t at = path.find("zoneinfo/");
        // Skips the 9 characters of "zoneinfo/": /usr/share/zoneinfo/Europe/Paris gives
        // Europe/Paris.
        if (at != std::string::npos) return path.substr(at + 9);
    }
    std::ifstream named("/etc/timezone");
    std::string line;
    if (std::getline(named, line) && !line.empty()) return line;
    struct stat st {};
    return stat("/etc/localtime", &st) != 0 ? "UTC" : "";
}

std::optional<ZoneOffsets> OffsetsOfTimeZone(const std::string& zone) {
    if (!IsKnownZone(zone)) return std::nullopt;
    // A zone's rules do not change while the program runs: each is read once.
    static std::mutex guard;
    static std::map<std::string, ZoneOffsets> known;
    const std::lock_guard<std::mutex> lock(guard);
    if (const auto found = known.find(zone); found != known.end()) return found->second;
    const char* before = std::getenv("TZ");
    // Copied, as setenv may invalidate getenv's pointer; nullopt keeps an unset TZ apart from an
    // empty one, which means UTC.
    const std::optional<std::string> saved = before != nullptr ? std::optional<std::string>(before) : std::nullopt;
    setenv("TZ", zone.c_str(), 1);
    // localtime_r need not reread TZ by itself, so tzset follows each change.
    tzset();
    const ZoneOffsets offsets = SampledOffsets([](std::int64_t seconds) { return OffsetOf(seconds); });
    if (saved) setenv("TZ", saved->c_str(), 1);
    else unsetenv("TZ");
    tzset();
    known.emplace(zone, offsets);
    return offsets;
}

std::string PresentTimeLocale() {
    // A null locale only queries the setting and changes nothing.
    const char* name = setlocale(LC_TIME, nullptr);
    return name != nullptr ? name : "";
}

}  // namespace kelvarin
