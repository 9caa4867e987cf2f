#include <windows.h>

#include "platform/memory_status.h"

namespace kelvarin {

int PercentInUse(std::uint64_t total, std::uint64_t available) {
    if (total == 0) return 0;
    const std::uint64_t used = available >= total ? 0 : total - available;
    return static_cast<int>((200 * used + total) / (2 * total));
}

// The 64-bit call: no 4 GB cap on the figures.
MemoryStatus ReadMemoryStatus(const std::string& /*memInfoPath*/) {
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    if (!GlobalMemoryStatusEx(&status)) return {};
    return MemoryStatus{status.ullTotalPhys, static_cast<int>(status.dwMemoryLoad)};
}

}  // namespace kelvarin
