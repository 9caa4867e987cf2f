/*
 * Builds the display settings by starting from the American ones and replacing fields with what
 * nl_langinfo reports. LC_TIME and LC_NUMERIC are tested separately, so local dates can go with
 * American number separators. Each field's current value is passed as its own fallback, so an
 * empty item leaves the American value in place.
 */
#include "platform/posix_locale.h"

#include <langinfo.h>
#include <locale.h>

#include <cstring>
#include <string>

namespace kelvarin {

namespace {

// A null second argument makes setlocale report the category's locale without changing it. The
// "C." prefix covers names such as "C.UTF-8".
bool IsPlainLocale(int category) {
    const char* name = setlocale(category, nullptr);
    return name == nullptr || std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0 ||
           std::strncmp(name, "C.", 2) == 0;
}

// The text between the first two conversions of a strftime format, e.g. "/"
// in "%m/%d/%y"; `fallback` when there is none.
std::string SeparatorIn(const char* format, const std::string& fallback) {
    if (format == nullptr) return fallback;
    const std::string f = format;
    // These stand for %H:%M:%S and %H:%M, so their colon never appears in the format text.
    if (f == "%T" || f == "%R") return ":";
    const auto first = f.find('%');
    if (first == std::string::npos || first + 2 > f.size()) return fallback;
    const auto next = f.find('%', first + 2);
    // For "%d.%m.%Y" first is 0 and next is 3, which leaves the "." at index 2. Conversions that
    // touch, as in "%H%M", have no separator to return.
    if (next == std::string::npos || next == first + 2) return fallback;
    return f.substr(first + 2, next - first - 2);
}

std::string Item(nl_item item, const std::string& fallback) {
    const char* text = nl_langinfo(item);
    // Copied at once, because a later nl_langinfo or setlocale call may overwrite the text.
    return text != nullptr && *text != '\0' ? std::string(text) : fallback;
}

}  // namespace

DisplayLocale PosixDisplayLocale() {
    DisplayLocale locale = DisplayLocale::American();
    if (!IsPlainLocale(LC_TIME)) {
        locale.dateSeparator = SeparatorIn(nl_langinfo(D_FMT), locale.dateSeparator);
        locale.timeSeparator = SeparatorIn(nl_langinfo(T_FMT), locale.timeSeparator);
        locale.am = Item(AM_STR, locale.am);
        locale.pm = Item(PM_STR, locale.pm);
        static const nl_item kShortMonths[] = {ABMON_1, ABMON_2, ABMON_3, ABMON_4,  ABMON_5,  ABMON_6,
                                               ABMON_7, ABMON_8, ABMON_9, ABMON_10, ABMON_11, ABMON_12};
        static const nl_item kLongMonths[] = {MON_1, MON_2, MON_3, MON_4,  MON_5,  MON_6,
                                              MON_7, MON_8, MON_9, MON_10, MON_11, MON_12};
        // DAY_1 is Sunday, so longDays starts with Sunday.
        static const nl_item kDays[] = {DAY_1, DAY_2, DAY_3, DAY_4, DAY_5, DAY_6, DAY_7};
        for (std::size_t m = 0; m < 12; ++m) {
            locale.shortMonths[m] = Item(kShortMonths[m], locale.shortMonths[m]);
            locale.longMonths[m] = Item(kLongMonths[m], locale.longMonths[m]);
        }
        for (std::size_t d = 0; d < 7; ++d) locale.longDays[d] = Item(kDays[d], locale.longDays[d]);
    }
    if (!IsPlainLocale(LC_NUMERIC)) {
        locale.thousandsSeparator = Item(THOUSEP, locale.thousandsSeparator);
        locale.decimalPoint = Item(RADIXCHAR, locale.decimalPoint);
    }
    return locale;
}

}  // namespace kelvarin
