#include "common/stamp_fields.h"

#include <string>

namespace kelvarin {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The designator with ASCII letters lower-cased and dots dropped, so "P.M.",
// "pm" and "PM" read alike.
std::string Folded(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '.') continue;
        out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return out;
}

}  // namespace

// Reduces a full time to what a stamp text can show, so that the result compares equal to
// ParseStamp's: the century is dropped, and hour 19 becomes 7 with pm set.
StampFields StampFieldsOf(const LocalTime& t) {
    StampFields f;
    f.month = t.month;
    f.day = t.day;
    f.year = ((t.year % 100) + 100) % 100;
    f.hour = t.hour % 12 == 0 ? 12 : t.hour % 12;
    f.minute = t.minute;
    f.second = t.second;
    f.pm = t.hour >= 12;
    return f;
}

std::optional<StampFields> ParseStamp(std::string_view text, const DisplayLocale& locale) {
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    int values[6];
    std::size_t i = 0;
    for (int field = 0; field < 6; ++field) {
        if (field > 0) {
            // A separator: at least one character, none of them a digit.
            const std::size_t start = i;
            while (i < text.size() && !IsDigit(text[i])) ++i;
            if (i == start) return std::nullopt;
        }
        if (i + 2 > text.size() || !IsDigit(text[i]) || !IsDigit(text[i + 1])) return std::nullopt;
        // A third digit means this is no two-digit field: a year written 1997 is refused here
        // rather than read as 19.
        if (i + 2 < text.size() && IsDigit(text[i + 2])) return std::nullopt;
        values[field] = (text[i] - '0') * 10 + (text[i + 1] - '0');
        i += 2;
    }
    if (i >= text.size() || text[i] != ' ') return std::nullopt;
    const std::string designator = Folded(text.substr(i + 1));
    StampFields f;
    if (designator == Folded(locale.am) || designator == "am") {
        f.pm = false;
    } else if (designator == Folded(locale.pm) || designator == "pm") {
        f.pm = true;
    } else {
        return std::nullopt;
    }
    f.month = values[0];
    f.day = values[1];
    f.year = values[2];
    f.hour = values[3];
    f.minute = values[4];
    f.second = values[5];
    // Minutes and seconds need no lower bound, since two digits cannot make a negative number.
    // Hour 0 is refused because the 12-hour clock writes midnight as 12.
    if (f.month < 1 || f.month > 12 || f.day < 1 || f.day > 31 || f.hour < 1 || f.hour > 12 || f.minute > 59 ||
        f.second > 59) {
        return std::nullopt;
    }
    return f;
}

bool SameMoment(std::string_view remembered, std::string_view fileStamp, const DisplayLocale& locale) {
    while (!remembered.empty() && remembered.back() == ' ') remembered.remove_suffix(1);
    // The common case, and the only one for a text that does not parse.
    if (remembered == fileStamp) return true;
    // A rendering too wide for the field, stored cut by an earlier build:
    // as far as the cut shows, the same text.
    if (fileStamp.size() > kStoredStampWidth) {
        std::string_view cut = fileStamp.substr(0, kStoredStampWidth);
        while (!cut.empty() && cut.back() == ' ') cut.remove_suffix(1);
        if (remembered == cut) return true;
    }
    const std::optional<StampFields> stored = ParseStamp(remembered, locale);
    if (!stored) return false;
    const std::optional<StampFields> present = ParseStamp(fileStamp, locale);
    return present && *stored == *present;
}

std::string StoredStamp(std::string_view rendered, const DisplayLocale& locale) {
    std::string_view text = rendered;
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (text.size() <= kStoredStampWidth && ParseStamp(text, DisplayLocale::American())) return std::string(rendered);
    const std::optional<StampFields> fields = ParseStamp(text, locale);
    if (!fields) return std::string(rendered);
    LocalTime t;
    t.month = fields->month;
    t.day = fields->day;
    t.year = fields->year;  // the American form shows only the two digits
    t.hour = fields->Hour24();
    t.minute = fields->minute;
    t.second = fields->second;
    return FormatStamp(t, DisplayLocale::American());
}

}  // namespace kelvarin
