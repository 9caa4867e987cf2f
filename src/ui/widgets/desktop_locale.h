#pragma once

#include <QLocale>

#include "common/display_locale.h"

namespace kelvarin::ui {

// The long date form of `locale` in the display patterns' d/M/y tokens, from
// the desktop's own locale data (the C library has no long-date setting), or
// empty for the C locale and US English, whose long date stays the American
// one the patterns start from.
std::string LongDateFormatOf(const QLocale& locale);

// The C library's display settings (PosixDisplayLocale), with the long date
// form of the locale that the environment gives dates (LC_ALL, LC_TIME, LANG).
DisplayLocale DesktopDisplayLocale();

}  // namespace kelvarin::ui
