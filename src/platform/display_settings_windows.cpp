#include <windows.h>

#include "platform/display_settings.h"
#include "platform/windows_text.h"

namespace kelvarin {

namespace {

std::string Info(LCTYPE type, const std::string& fallback) {
    wchar_t text[128];
    const int n = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, text, static_cast<int>(std::size(text)));
    if (n <= 1) return fallback;
    return Utf8Of(std::wstring_view(text, static_cast<std::size_t>(n - 1)));
}

// The locale's long date picture uses the same d/M/y tokens and quoting as
// ours, so it is taken as it is.
}  // namespace

DisplayLocale SystemDisplayLocale() {
    DisplayLocale locale = DisplayLocale::American();
    locale.dateSeparator = Info(LOCALE_SDATE, locale.dateSeparator);
    locale.timeSeparator = Info(LOCALE_STIME, locale.timeSeparator);
    locale.am = Info(LOCALE_S1159, locale.am);
    locale.pm = Info(LOCALE_S2359, locale.pm);
    locale.thousandsSeparator = Info(LOCALE_STHOUSAND, locale.thousandsSeparator);
    locale.decimalPoint = Info(LOCALE_SDECIMAL, locale.decimalPoint);
    for (int m = 0; m < 12; ++m) {
        const std::size_t i = static_cast<std::size_t>(m);
        locale.shortMonths[i] = Info(LOCALE_SABBREVMONTHNAME1 + static_cast<LCTYPE>(m), locale.shortMonths[i]);
        locale.longMonths[i] = Info(LOCALE_SMONTHNAME1 + static_cast<LCTYPE>(m), locale.longMonths[i]);
    }
    // LOCALE_SDAYNAME1 is Monday; ours start on Sunday.
    for (int d = 0; d < 7; ++d) {
        const std::size_t i = static_cast<std::size_t>((d + 1) % 7);
        locale.longDays[i] = Info(LOCALE_SDAYNAME1 + static_cast<LCTYPE>(d), locale.longDays[i]);
    }
    locale.longDateFormat = Info(LOCALE_SLONGDATE, locale.longDateFormat);
    return locale;
}

}  // namespace kelvarin
