#pragma once

#include <functional>

#include "common/display_patterns.h"

namespace kelvarin::flows {

// Today's local date, as the page header shows it. Tests fix the date with a
// source of their own; an empty source restores the clock.
LocalTime PrintDate();
void SetPrintDateSource(std::function<LocalTime()> source);

}  // namespace kelvarin::flows
