#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kelvarin {

// The machine's physical memory, as the About box reports it.
struct MemoryStatus {
    std::uint64_t totalPhysicalBytes = 0;
    int percentInUse = 0;  // 0..100
};

inline constexpr const char* kProcMemInfoPath = "/proc/meminfo";

// Reads text in the form of /proc/meminfo ("MemTotal:  8192 kB" lines).
// Nothing when it holds no usable MemTotal. POSIX only.
std::optional<MemoryStatus> ParseMemInfo(std::string_view text);

// 100 x used / total, rounded to the nearest whole percent (halves up).
int PercentInUse(std::uint64_t total, std::uint64_t available);

// Reads the file at `memInfoPath`; falls back to sysinfo() when it cannot be
// read or parsed. A platform without either gives zeros. On Windows the
// figures are GlobalMemoryStatusEx's and the path is not used.
MemoryStatus ReadMemoryStatus(const std::string& memInfoPath = kProcMemInfoPath);

}  // namespace kelvarin
