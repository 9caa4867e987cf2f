/*
 * Turns names, times and size cells into the plain text a record carries. A stored stamp is parsed
 * into fields and written out again in ISO order, while a name is copied in runs of plain bytes
 * with the escapes between them. Nothing here keeps state; the view that TrimmedSizeCell returns
 * points into the caller's cell and must not outlive it.
 */
#include "cli/record_text.h"

#include <cstdio>

#include "common/stamp_fields.h"
#include "common/text.h"

namespace kelvarin::cli {

void AppendEscaped(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    const auto plain = [](unsigned char byte) { return byte >= 0x20 && byte != 0x7F && byte != '\\'; };
    std::size_t i = 0;
    while (i < text.size()) {
        // Bytes that go out as they are, the whole of most texts, at once.
        std::size_t end = i;
        while (end < text.size() && plain(static_cast<unsigned char>(text[end]))) ++end;
        out.append(text, i, end - i);
        if (end == text.size()) return;
        const char c = text[end];
        i = end + 1;
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\n') {
            out += "\\n";
        } else {
            // Two hex digits follow whatever the value, high half first, so a reader knows where
            // the escape ends: byte 0x1B becomes \x1b.
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
}

std::string IsoTime(int year, int month, int day, int hour, int minute, int second) {
    char text[32];
    const int n =
        std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute, second);
    return std::string(text, n > 0 ? static_cast<std::size_t>(n) : 0);
}

std::string IsoTime(const LocalTime& t) { return IsoTime(t.year, t.month, t.day, t.hour, t.minute, t.second); }

std::string StoredTime(std::string_view stampCell, const DisplayLocale& locale) {
    const std::string_view trimmed = TrimRight(stampCell);
    const std::optional<StampFields> fields = ParseStamp(trimmed, locale);
    if (!fields) return std::string(trimmed);
    // The century and the 24-hour clock are restored here: "03/07/97  07:57:08 PM" gives
    // 1997-03-07T19:57:08.
    return IsoTime(fields->FullYear(), fields->month, fields->day, fields->Hour24(), fields->minute, fields->second);
}

std::string_view TrimmedSizeCell(std::string_view sizeCell) {
    std::string_view text = TrimRight(sizeCell);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    return text;
}

}  // namespace kelvarin::cli
