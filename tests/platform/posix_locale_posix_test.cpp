#include <gtest/gtest.h>

#include <clocale>

#include "common/display_patterns.h"
#include "platform/posix_locale.h"

namespace kelvarin {
namespace {

// The command-line tool and the window program must render a stored time
// alike; under the C locale (no LANG, as on servers and in CI) both use the
// American settings.
TEST(PosixDisplayLocale, cLocale_rendersAsAmerican) {
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "C");
    const DisplayLocale locale = PosixDisplayLocale();
    std::setlocale(LC_ALL, saved.c_str());

    const LocalTime t{1997, 3, 7, 19, 57, 8, 5};
    const DisplayLocale american = DisplayLocale::American();
    EXPECT_EQ(FormatStamp(t, locale), "03/07/97  07:57:08 PM");
    EXPECT_EQ(FormatMediumDate(t, locale), FormatMediumDate(t, american));
    EXPECT_EQ(FormatThousands(1234567, locale), "1,234,567");
}

}  // namespace
}  // namespace kelvarin
