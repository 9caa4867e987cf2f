#pragma once

#include "common/display_locale.h"

namespace kelvarin {

// The display settings of the process's C library locale (set it first with
// setlocale(LC_ALL, "")). The C/POSIX locale gives American settings, as the
// window program's locale does, so both render stored times alike.
DisplayLocale PosixDisplayLocale();

}  // namespace kelvarin
