// The printed header's long date in the desktop's locale: the locale's own
// long form, names from the C library.
#include <QtTest>
#include <clocale>
#include <string>

#include "common/display_patterns.h"
#include "ui/widgets/desktop_locale.h"

namespace {

// The display settings under `name` (LC_ALL), the process's locale and
// environment put back afterwards. Empty when the system lacks the locale.
std::optional<kelvarin::DisplayLocale> LocaleUnder(const char* name) {
    // Copied into a string because the pointer setlocale returns may be overwritten by the next
    // setlocale call.
    const std::string savedLocale = std::setlocale(LC_ALL, nullptr);
    const QByteArray savedVariable = qgetenv("LC_ALL");
    std::optional<kelvarin::DisplayLocale> locale;
    // A null result means the locale is not installed; the process's locale is then unchanged and
    // the function returns an empty optional.
    if (std::setlocale(LC_ALL, name) != nullptr) {
        // The variable is set along with the process's locale, so code that consults either one
        // finds the same name.
        qputenv("LC_ALL", name);
        locale = kelvarin::ui::DesktopDisplayLocale();
    }
    qputenv("LC_ALL", savedVariable);
    std::setlocale(LC_ALL, savedLocale.c_str());
    return locale;
}

}  // namespace

class DesktopLocaleTest : public QObject {
    Q_OBJECT

  private slots:
    // Weekdays count from Sunday as 0, so Wednesday 24 December 1969 is 3. German writes the day
    // unpadded, "3.", where the English pattern gives "03".
    void longDate_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("weekday");
        QTest::addColumn<QString>("expected");
        QTest::newRow("German, day below 10") << "de_DE.UTF-8" << 2027 << 1 << 3 << 0 << "Sonntag, 3. Januar 2027";
        QTest::newRow("German, before 1970") << "de_DE.UTF-8" << 1969 << 12 << 24 << 3
                                             << "Mittwoch, 24. Dezember 1969";
        QTest::newRow("US English as the patterns give it")
            << "en_US.UTF-8" << 1997 << 3 << 7 << 5 << "Friday, March 07, 1997";
        QTest::newRow("C locale as the patterns give it") << "C" << 2027 << 1 << 3 << 0 << "Sunday, January 03, 2027";
    }

    void longDate() {
        QFETCH(QString, locale);
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(int, weekday);
        QFETCH(QString, expected);
        const std::optional<kelvarin::DisplayLocale> settings = LocaleUnder(qPrintable(locale));
        // A locale the system lacks fails the row rather than skipping it, and the message says
        // what to install.
        QVERIFY2(settings.has_value(),
                 qPrintable(locale + QStringLiteral(" is not installed (Debian: the locales-all package)")));
        // The time, 21:04:05, is filler that must not show up in a long date. The weekday comes
        // from the row and is not worked out here.
        const kelvarin::LocalTime date{year, month, day, 21, 4, 5, weekday};
        QCOMPARE(QString::fromStdString(kelvarin::FormatLongDate(date, *settings)), expected);
    }
};

QTEST_MAIN(DesktopLocaleTest)
#include "desktop_locale_test.moc"
