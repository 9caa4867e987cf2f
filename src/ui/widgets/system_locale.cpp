/*
 * Fills a DisplayLocale from Qt's system locale. It starts from the American settings, which stand
 * unchanged for a C locale and otherwise fill in where a separator or an AM/PM text is lacking.
 */
#include "ui/widgets/system_locale.h"

#include <QLocale>

namespace kelvarin::ui {

namespace {

// The first run of non-letter characters in a format, e.g. "/" in "M/d/yy".
std::string SeparatorIn(const QString& format, const std::string& fallback) {
    QString separator;
    // Characters before the first field are ignored, and quote marks are skipped.
    bool seenField = false;
    for (const QChar c : format) {
        if (c.isLetter()) {
            if (!separator.isEmpty()) break;
            seenField = true;
        } else if (seenField && c != QLatin1Char('\'')) {
            separator += c;
        }
    }
    // Surrounding blanks are dropped unless the separator is nothing else: "d. M. yyyy" gives ". "
    // and then ".", while "d M yyyy" keeps its space.
    separator = separator.trimmed().isEmpty() ? separator : separator.trimmed();
    return separator.isEmpty() ? fallback : separator.toStdString();
}

}  // namespace

DisplayLocale SystemDisplayLocale() {
    const QLocale system = QLocale::system();
    DisplayLocale locale = DisplayLocale::American();
    if (system.language() == QLocale::C || system.name() == QLatin1String("C")) return locale;

    locale.dateSeparator = SeparatorIn(system.dateFormat(QLocale::ShortFormat), locale.dateSeparator);
    locale.timeSeparator = SeparatorIn(system.timeFormat(QLocale::ShortFormat), locale.timeSeparator);
    if (!system.amText().isEmpty()) locale.am = system.amText().toStdString();
    if (!system.pmText().isEmpty()) locale.pm = system.pmText().toStdString();
    locale.thousandsSeparator = system.groupSeparator().toStdString();
    locale.decimalPoint = system.decimalPoint().toStdString();
    // The arrays count from 0 and Qt's months from 1, so January is entry 0.
    for (int m = 0; m < 12; ++m) {
        locale.shortMonths[static_cast<std::size_t>(m)] = system.monthName(m + 1, QLocale::ShortFormat).toStdString();
        locale.longMonths[static_cast<std::size_t>(m)] = system.monthName(m + 1, QLocale::LongFormat).toStdString();
    }
    // Entry 0 is Sunday, asked for as day 7; entries 1 to 6 match Qt's Monday to Saturday.
    for (int d = 0; d < 7; ++d) {
        // Qt counts Monday as 1 and Sunday as 7.
        locale.longDays[static_cast<std::size_t>(d)] =
            system.dayName(d == 0 ? 7 : d, QLocale::LongFormat).toStdString();
    }
    // The format stays in Qt's pattern letters, such as "dddd" for the full day name.
    locale.longDateFormat = system.dateFormat(QLocale::LongFormat).toStdString();
    return locale;
}

}  // namespace kelvarin::ui
