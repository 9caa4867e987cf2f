#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/display_locale.h"
#include "common/display_patterns.h"

namespace kelvarin::cli {

// Appends `text` with a backslash, TAB and newline written \\, \t and \n and
// every other control byte (0x00-0x1F, 0x7F) as \xHH, so that a name can
// neither break a record nor reach the terminal as a control sequence.
// Bytes from 0x80 up pass as they are: names are mostly UTF-8.
void AppendEscaped(std::string& out, std::string_view text);

// "YYYY-MM-DDTHH:MM:SS".
std::string IsoTime(int year, int month, int day, int hour, int minute, int second);
std::string IsoTime(const LocalTime& t);

// The moment a stored stamp text names, as IsoTime; a text that does not
// read as a stamp is given as it is, its trailing blanks removed.
std::string StoredTime(std::string_view stampCell, const DisplayLocale& locale);

// A stored size cell without the blanks around it.
std::string_view TrimmedSizeCell(std::string_view sizeCell);

}  // namespace kelvarin::cli
