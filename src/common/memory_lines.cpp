/*
 * Builds two lines of display text from memory figures the caller supplies.
 */
#include "common/memory_lines.h"

#include "common/display_patterns.h"

namespace kelvarin {

std::string MemoryAvailableLine(std::uint64_t totalPhysicalBytes, const DisplayLocale& locale) {
    // The division drops a part KB: 2047 bytes show as 00,001.
    return "Physical Memory Available to Windows:  " +
           FormatFiveDigits(static_cast<std::int64_t>(totalPhysicalBytes / 1024), locale) + " KB";
}

std::string MemoryInUseLine(int percentInUse) {
    return "Physical Memory Currently In Use:  " + std::to_string(percentInUse) + "%";
}

}  // namespace kelvarin
