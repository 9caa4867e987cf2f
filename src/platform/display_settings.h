#pragma once

#include "common/display_locale.h"

namespace kelvarin {

// The user's regional settings for the display patterns: on POSIX the C
// library's locale (set it first with setlocale(LC_ALL, "")), on Windows the
// user's locale through GetLocaleInfoEx.
DisplayLocale SystemDisplayLocale();

}  // namespace kelvarin
