#pragma once

#include <windows.h>

#include <cstdint>

namespace kelvarin {

// Whole seconds since 1970-01-01 UTC of a file time (Windows only), rounded
// down like the POSIX stat seconds.
inline std::int64_t SecondsSinceEpoch(const FILETIME& time) {
    constexpr std::int64_t kEpochOffset = 116444736000000000LL;  // 1601 to 1970, in 100 ns
    const std::int64_t ticks =
        static_cast<std::int64_t>((static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime) -
        kEpochOffset;
    return ticks >= 0 ? ticks / 10000000 : -((-ticks + 9999999) / 10000000);
}

}  // namespace kelvarin
