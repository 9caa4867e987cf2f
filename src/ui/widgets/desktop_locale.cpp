/*
 * Derives the windows' display settings: PosixDisplayLocale supplies them, then the long date
 * pattern is replaced by Qt's pattern for the locale the environment names for dates.
 * TimeLocaleName picks that name, DesktopDisplayLocale trims it and LongDateFormatOf turns it into
 * a pattern. An empty pattern leaves the base setting as it was.
 */
#include "ui/widgets/desktop_locale.h"

#include <QByteArray>

#include "platform/posix_locale.h"

namespace kelvarin::ui {

namespace {

// The locale name the C library takes for dates, as setlocale reads it.
QString TimeLocaleName() {
    for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
        const QByteArray value = qgetenv(variable);
        // An empty variable counts as unset: LC_ALL="" with LC_TIME=de_DE gives de_DE.
        if (!value.isEmpty()) return QString::fromLocal8Bit(value);
    }
    return QStringLiteral("C");
}

}  // namespace

std::string LongDateFormatOf(const QLocale& locale) {
    if (locale.language() == QLocale::C) return {};
    if (locale.language() == QLocale::English && locale.territory() == QLocale::UnitedStates) return {};
    return locale.dateFormat(QLocale::LongFormat).toStdString();
}

DisplayLocale DesktopDisplayLocale() {
    DisplayLocale locale = PosixDisplayLocale();
    QString name = TimeLocaleName();
    // "de_DE.UTF-8@euro" names the locale "de_DE".
    name = name.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
    // C.UTF-8 has become C by now, so it too keeps the base long date.
    const QLocale dates = name == QLatin1String("C") || name == QLatin1String("POSIX") ? QLocale::c() : QLocale(name);
    if (std::string format = LongDateFormatOf(dates); !format.empty()) locale.longDateFormat = std::move(format);
    return locale;
}

}  // namespace kelvarin::ui
