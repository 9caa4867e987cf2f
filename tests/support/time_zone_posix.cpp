#include "support/time_zone.h"

#include <cstdlib>
#include <ctime>

namespace kelvarin::testsupport {

void UseUtc() {
    setenv("TZ", "UTC", 1);
    // localtime_r reads TZ only once unless told to look again.
    tzset();
}

std::string UtcStamp(std::int64_t secondsSinceEpoch) {
    const std::time_t when = static_cast<std::time_t>(secondsSinceEpoch);
    std::tm tm{};
    gmtime_r(&when, &tm);
    char text[64];
    const std::size_t n = std::strftime(text, sizeof text, "%m/%d/%y  %I:%M:%S %p", &tm);
    return std::string(text, n);
}

}  // namespace kelvarin::testsupport
