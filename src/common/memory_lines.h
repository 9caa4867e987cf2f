#pragma once

#include <cstdint>
#include <string>

#include "common/display_locale.h"

namespace kelvarin {

// The About box's two memory lines.
// "Physical Memory Available to Windows:  " + KB rendered "00,000" + " KB".
std::string MemoryAvailableLine(std::uint64_t totalPhysicalBytes, const DisplayLocale& locale);
// "Physical Memory Currently In Use:  " + the percentage + "%".
std::string MemoryInUseLine(int percentInUse);

}  // namespace kelvarin
