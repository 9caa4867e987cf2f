#pragma once

#include <cstdint>
#include <string>

namespace kelvarin::testsupport {

// Pins the process's local time zone to UTC, so file times render the same
// on every machine. Call before the first time is rendered.
void UseUtc();

// A file time as the listing's stamp shows it under American settings in
// UTC, worked out with strftime rather than the program's own patterns.
std::string UtcStamp(std::int64_t secondsSinceEpoch);

}  // namespace kelvarin::testsupport
