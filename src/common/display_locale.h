#pragma once

#include <array>
#include <string>

namespace kelvarin {

// The system settings the display patterns follow. American settings are the
// default; the window program fills one from the system locale.
struct DisplayLocale {
    std::string dateSeparator = "/";
    std::string timeSeparator = ":";
    std::string am = "AM";
    std::string pm = "PM";
    std::string thousandsSeparator = ",";
    std::string decimalPoint = ".";
    std::array<std::string, 12> shortMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::array<std::string, 12> longMonths{"January", "February", "March",     "April",   "May",      "June",
                                           "July",    "August",   "September", "October", "November", "December"};
    // Sunday first.
    std::array<std::string, 7> longDays{"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    // The long date form in d/M/y tokens ("dddd", "MMMM", "dd", "yyyy", ...);
    // text in single quotes is literal.
    std::string longDateFormat = "dddd, MMMM dd, yyyy";

    static DisplayLocale American() { return DisplayLocale(); }
};

}  // namespace kelvarin
