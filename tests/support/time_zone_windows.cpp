#include <ctime>

#include "support/time_zone.h"

namespace kelvarin::testsupport {

// Wine takes the zone from the TZ variable of the Unix process that starts
// it, and the test run sets TZ=UTC for every Windows test: a process cannot
// change its own zone.
void UseUtc() {}

std::string UtcStamp(std::int64_t secondsSinceEpoch) {
    const std::time_t when = static_cast<std::time_t>(secondsSinceEpoch);
    std::tm tm{};
    gmtime_s(&tm, &when);
    char text[64];
    const std::size_t n = std::strftime(text, sizeof text, "%m/%d/%y  %I:%M:%S %p", &tm);
    return std::string(text, n);
}

}  // namespace kelvarin::testsupport
