#pragma once

#include "common/display_locale.h"

namespace kelvarin::ui {

// The display settings of the system locale; a C/POSIX locale (no LANG set)
// gives American settings.
DisplayLocale SystemDisplayLocale();

}  // namespace kelvarin::ui
