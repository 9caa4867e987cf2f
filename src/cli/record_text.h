#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/display_locale.h"
#include "common/display_patterns.h"
#include "common/text.h"

namespace kelvarin::cli {

// AppendEscaped for a path of this platform: where the backslash separates
// directories (Windows, whose names cannot hold control bytes, so no escape
// is mistaken for one) it is written as it is.
void AppendEscapedPath(std::string& out, std::string_view path);

// "YYYY-MM-DDTHH:MM:SS".
std::string IsoTime(int year, int month, int day, int hour, int minute, int second);
std::string IsoTime(const LocalTime& t);

// The moment a stored stamp text names, as IsoTime, its two-digit year read
// as FullYearOf reads it at `now`; a text that does not read as a stamp is
// given as it is, its trailing blanks removed.
std::string StoredTime(std::string_view stampCell, const DisplayLocale& locale, std::int64_t now);

// A stored size cell without the blanks around it.
std::string_view TrimmedSizeCell(std::string_view sizeCell);

}  // namespace kelvarin::cli
