#pragma once

#include "common/display_locale.h"

namespace kelvarin {

// The display settings of the process's C library locale (set it first with
// setlocale(LC_ALL, "")); the one source of them for both the window program
// and kelvarin-cli, so both render stored times alike. The C/POSIX locale
// gives American settings. The long date form stays the American one: the C
// library has no such setting.
DisplayLocale PosixDisplayLocale();

}  // namespace kelvarin
