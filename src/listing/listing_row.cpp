/*
 * Formats a listing's size, summary and stamp texts, and screens names before they are looked up
 * in a directory.
 */
#include "listing/listing_row.h"

#include "common/display_patterns.h"
#include "common/path_join.h"

namespace kelvarin {

std::string PadSize(std::int64_t size) {
    const std::string digits = std::to_string(size);
    // Longer sizes are kept whole rather than cut: 1234 gets five blanks in front, 1234567890 gets
    // none.
    if (digits.size() >= 9) return digits;
    return std::string(9 - digits.size(), ' ') + digits;
}

std::string SummaryText(int fileCount, double totalBytes, const DisplayLocale& locale) {
    return std::to_string(fileCount) + " Files [" + FormatOneDecimal(totalBytes / 1024 / 1024, locale) + "MB]";
}

std::string StampText(std::int64_t mtime, const DisplayLocale& locale) {
    return FormatStamp(ToLocalTime(mtime), locale);
}

bool NamesAFile(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    return !HasPathSeparator(name) && name.find('\0') == std::string_view::npos;
}

}  // namespace kelvarin
