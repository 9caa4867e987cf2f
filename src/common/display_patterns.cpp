/*
 * Renders times and numbers as display text, taking separators, names and AM/PM designators from a
 * DisplayLocale. The fixed date and time patterns are put together from shared helpers, while
 * FormatLongDate walks the locale's own pattern token by token. The integer formats share one
 * path: the sign is split off, the digits are padded, then grouped. Nothing here keeps state
 * between calls.
 */
#include "common/display_patterns.h"

#include <cmath>

namespace kelvarin {

namespace {

// Keeps the last two decimal digits only, and expects a value of 0 or more: 7 gives "07", 123
// gives "23".
std::string TwoDigits(int value) {
    std::string out(2, '0');
    out[0] = static_cast<char>('0' + (value / 10) % 10);
    out[1] = static_cast<char>('0' + value % 10);
    return out;
}

// Hours 0 and 12 both show as 12, and 19 shows as 7.
int Hour12(int hour) {
    const int h = hour % 12;
    return h == 0 ? 12 : h;
}

const std::string& AmPm(const LocalTime& t, const DisplayLocale& locale) { return t.hour < 12 ? locale.am : locale.pm; }

// A separator goes in wherever the digits still to come are a multiple of three: "1234567" gets
// one with 6 left and one with 3 left, "1,234,567". Pass digits alone, since a sign would be
// counted as a digit.
std::string GroupThousands(std::string digits, const DisplayLocale& locale) {
    std::string out;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += locale.thousandsSeparator;
        out += digits[i];
    }
    return out;
}

std::string SignedGrouped(std::int64_t value, std::size_t minDigits, const DisplayLocale& locale) {
    const bool negative = value < 0;
    // Magnitude as unsigned so that the most negative value does not overflow.
    std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    if (digits.size() < minDigits) digits = std::string(minDigits - digits.size(), '0') + digits;
    // Without a minimum width zero shows as nothing: FormatThousands gives an empty string for 0,
    // FormatFiveDigits "00,000".
    if (minDigits == 0 && digits == "0") digits.clear();
    std::string out = negative ? "-" : "";
    out += GroupThousands(digits, locale);
    return out;
}

}  // namespace

std::string FormatStamp(const LocalTime& t, const DisplayLocale& locale) {
    std::string out;
    out.reserve(24);
    out += TwoDigits(t.month);
    out += locale.dateSeparator;
    out += TwoDigits(t.day);
    out += locale.dateSeparator;
    // % keeps the sign of its left side, so the second step brings a negative year into 0..99
    // before TwoDigits sees it: -1 gives 99.
    out += TwoDigits(((t.year % 100) + 100) % 100);
    out += "  ";
    out += TwoDigits(Hour12(t.hour));
    out += locale.timeSeparator;
    out += TwoDigits(t.minute);
    out += locale.timeSeparator;
    out += TwoDigits(t.second);
    out += ' ';
    out += AmPm(t, locale);
    return out;
}

std::string FormatMediumDate(const LocalTime& t, const DisplayLocale& locale) {
    // Adding 11 before the modulo turns months 1..12 into indexes 0..11 and keeps the index from
    // going negative for month 0.
    return locale.shortMonths[(t.month + 11) % 12] + " " + TwoDigits(t.day) + ", " + std::to_string(t.year);
}

std::string FormatShortTime(const LocalTime& t, const DisplayLocale& locale) {
    return std::to_string(Hour12(t.hour)) + locale.timeSeparator + TwoDigits(t.minute) + " " + AmPm(t, locale);
}

std::string FormatLongDate(const LocalTime& t, const DisplayLocale& locale) {
    const std::string& f = locale.longDateFormat;
    std::string out;
    std::size_t i = 0;
    while (i < f.size()) {
        const char c = f[i];
        if (c == '\'') {
            const std::size_t close = f.find('\'', i + 1);
            // A quote that is never closed makes the rest of the pattern literal.
            const std::size_t end = close == std::string::npos ? f.size() : close;
            if (end == i + 1 && close != std::string::npos) out += '\'';  // '' is a quote
            out.append(f, i + 1, end - i - 1);
            i = end == f.size() ? end : end + 1;
            continue;
        }
        if (c != 'd' && c != 'M' && c != 'y') {
            out += c;
            ++i;
            continue;
        }
        // A run of one letter is a single token whose length picks the form: for the 7th, "d"
        // gives 7 and "dd" gives 07, while three or more letters give the weekday's name.
        std::size_t run = 1;
        while (i + run < f.size() && f[i + run] == c) ++run;
        i += run;
        if (c == 'd') {
            if (run >= 4) out += locale.longDays[t.weekday % 7];
            else if (run == 3) out += locale.longDays[t.weekday % 7].substr(0, 3);
            else if (run == 2) out += TwoDigits(t.day);
            else out += std::to_string(t.day);
        } else if (c == 'M') {
            if (run >= 4) out += locale.longMonths[(t.month + 11) % 12];
            else if (run == 3) out += locale.shortMonths[(t.month + 11) % 12];
            else if (run == 2) out += TwoDigits(t.month);
            else out += std::to_string(t.month);
        } else {
            out += run >= 3 ? std::to_string(t.year) : TwoDigits(((t.year % 100) + 100) % 100);
        }
    }
    return out;
}

std::string FormatOneDecimal(double value, const DisplayLocale& locale) {
    const bool negative = value < 0;
    // Rounded half away from zero, as llround does, without the maths
    // library: the command-line tool then loads one shared library fewer.
    // The fraction of a double is exact, so this is llround's result.
    const double scaled = std::fabs(value) * 10.0;
    long long tenths = static_cast<long long>(scaled);
    // For 2.25 scaled is 22.5 and tenths 22; the 0.5 left over lifts it to 23, shown as 2.3.
    if (scaled - static_cast<double>(tenths) >= 0.5) ++tenths;
    const long long whole = tenths / 10;
    const int decimal = static_cast<int>(tenths % 10);
    // The sign is chosen after rounding, so -0.04, which rounds to 0 tenths, shows as the bare
    // decimal point without a minus.
    std::string out = negative && tenths != 0 ? "-" : "";
    if (whole != 0) out += std::to_string(whole);
    out += locale.decimalPoint;
    if (decimal != 0) out += static_cast<char>('0' + decimal);
    return out;
}

std::string FormatThousands(std::int64_t value, const DisplayLocale& locale) { return SignedGrouped(value, 0, locale); }

std::string FormatFiveDigits(std::int64_t value, const DisplayLocale& locale) {
    return SignedGrouped(value, 5, locale);
}

}  // namespace kelvarin
