/*
 * Renders paths, times and stored cells as the text of a record. Stored stamps and broken-down
 * local times both end in the six-number IsoTime, so they come out in one form.
 */
#include "cli/record_text.h"

#include <cstdio>

#include "common/path_join.h"
#include "common/stamp_fields.h"
#include "common/stamp_zone.h"
#include "common/text.h"

namespace kelvarin::cli {

void AppendEscapedPath(std::string& out, std::string_view path) {
    if (!HasPathSeparator("\\")) {
        AppendEscaped(out, path);
        return;
    }
    // Each piece between backslashes is escaped on its own, so the separators never reach
    // AppendEscaped. For the last piece `separator` is npos, and substr cuts the huge count to
    // what is left.
    for (std::size_t start = 0;;) {
        const std::size_t separator = path.find('\\', start);
        AppendEscaped(out, path.substr(start, separator - start));
        if (separator == std::string_view::npos) return;
        out += '\\';
        start = separator + 1;
    }
}

std::string IsoTime(int year, int month, int day, int hour, int minute, int second) {
    char text[32];
    const int n =
        std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute, second);
    return std::string(text, n > 0 ? static_cast<std::size_t>(n) : 0);
}

std::string IsoTime(const LocalTime& t) { return IsoTime(t.year, t.month, t.day, t.hour, t.minute, t.second); }

std::string StoredTime(std::string_view stampCell, const DisplayLocale& locale, std::int64_t now) {
    const std::string_view trimmed = TrimRight(stampCell);
    const std::optional<StampFields> fields = ParseStamp(trimmed, locale);
    if (!fields) return std::string(trimmed);
    // The stamp counts hours by AM/PM, so 07:57:08 PM goes out as T19:57:08.
    return IsoTime(FullYearOf(fields->year, now), fields->month, fields->day, fields->Hour24(), fields->minute, fields->second);
}

std::string_view TrimmedSizeCell(std::string_view sizeCell) {
    // The result views the cell's own text, which must outlive it.
    std::string_view text = TrimRight(sizeCell);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    return text;
}

}  // namespace kelvarin::cli
