#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/display_locale.h"

namespace kelvarin {

// Listing grid columns.
inline constexpr int kNameColumn = 0;
inline constexpr int kSizeColumn = 1;
inline constexpr int kGapColumn = 2;
inline constexpr int kStampColumn = 3;
inline constexpr int kStatusColumn = 4;  // change report only
inline constexpr int kListingColumnWidths[] = {3000, 1000, 200, 2500};

// The size's decimal digits with blanks in front while the text is 8
// characters or shorter: at least 9 characters wide.
std::string PadSize(std::int64_t size);

// "<count> Files [<MB>MB]", the megabytes rendered "###.#".
std::string SummaryText(int fileCount, double totalBytes, const DisplayLocale& locale);

// A file time rendered with the stamp pattern, in local time.
std::string StampText(std::int64_t mtime, const DisplayLocale& locale);

// Whether a stored name can name a file of the watched directory at all: an
// empty name, "." and "..", and names holding a path separator (see
// HasPathSeparator) or NUL would reach outside it.
bool NamesAFile(std::string_view trimmedName);

}  // namespace kelvarin
