#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "common/display_locale.h"
#include "common/display_patterns.h"

namespace kelvarin {

// The moment a stamp text names, as far as the stamp pattern shows it. Two
// stamps written under different locales (other separators, other AM/PM
// designators) name the same moment when these fields agree.
struct StampFields {
    int month = 1;   // 1..12
    int day = 1;     // 1..31
    int year = 0;    // two digits, 0..99
    int hour = 12;   // 1..12, the 12-hour clock
    int minute = 0;  // 0..59
    int second = 0;  // 0..59
    bool pm = false;

    bool operator==(const StampFields&) const = default;

    // 0..23.
    int Hour24() const { return hour % 12 + (pm ? 12 : 0); }
};

StampFields StampFieldsOf(const LocalTime& t);

// Reads a stamp text of any locale's separators: the month, day, year, hour,
// minute and second as six runs of two digits with anything but digits
// between them, then a blank and the designator. The designator names the
// morning or the afternoon as `locale` writes it, or as "AM"/"PM" in any case
// with or without dots. Trailing blanks are ignored. nullopt when the text is
// not of that shape or a field is out of range.
std::optional<StampFields> ParseStamp(std::string_view text, const DisplayLocale& locale);

// Whether a remembered stamp text (trailing blanks ignored) stands for a
// file's time rendered as `fileStamp` under `locale`: the same text, or a text
// naming the same fields. A remembered text that does not parse compares as
// text.
bool SameMoment(std::string_view remembered, std::string_view fileStamp, const DisplayLocale& locale);

// The widest stamp text a baseline stores.
inline constexpr std::size_t kStoredStampWidth = 30;

// The text a baseline stores for a stamp rendered under `locale`: the
// rendering itself when it fits the stored field and reads back under every
// locale (its designator is "AM"/"PM" in some spelling); else the same fields
// in American form ("03/07/97  07:57:08 PM"), which every locale reads back;
// a text that does not parse is kept as it is.
std::string StoredStamp(std::string_view rendered, const DisplayLocale& locale);

}  // namespace kelvarin
