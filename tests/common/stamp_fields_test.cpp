#include "common/stamp_fields.h"

#include <gtest/gtest.h>

namespace kelvarin {
namespace {

struct StampCase {
    const char* text;
    bool parses;
    StampFields fields;
};

TEST(StampFieldsTest, parse_readsAnyLocalesSeparatorsAndDesignators) {
    DisplayLocale german;
    german.dateSeparator = ".";
    german.am = "vorm.";
    german.pm = "nachm.";
    const StampFields evening{3, 7, 97, 7, 57, 8, true};
    const StampFields midnight{12, 31, 0, 12, 0, 0, false};
    const StampCase cases[] = {
        {"03/07/97  07:57:08 PM", true, evening},
        {"03/07/97  07:57:08 PM         ", true, evening},  // as stored, padded to 30
        {"03.07.97  07.57.08 PM", true, evening},
        {"03-07-97  07:57:08 p.m.", true, evening},
        {"03.07.97  07:57:08 nachm.", true, evening},
        {"12/31/00  12:00:00 am", true, midnight},
        {"0", false, {}},
        {"", false, {}},
        {"03/07/97  07:57:08", false, {}},       // no designator
        {"03/07/97  07:57:08 XM", false, {}},    // unknown designator
        {"3/07/97  07:57:08 PM", false, {}},     // one-digit month
        {"03/07/1997  07:57:08 PM", false, {}},  // four-digit year
        {"13/07/97  07:57:08 PM", false, {}},    // month out of range
        {"03/07/97  00:57:08 PM", false, {}},    // hour 0 on a 12-hour clock
        {"03/07/97  07:60:08 PM", false, {}},
        {"0307/97  07:57:08 PM", false, {}},  // fields run together
    };
    for (const StampCase& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = ParseStamp(c.text, german);
        ASSERT_EQ(parsed.has_value(), c.parses);
        if (c.parses) {
            EXPECT_EQ(*parsed, c.fields);
        }
    }
}

TEST(StampFieldsTest, fieldsOfLocalTime_useTheTwelveHourClock) {
    LocalTime noon{2001, 2, 3, 12, 4, 5, 6};
    LocalTime justAfterMidnight{1999, 12, 31, 0, 0, 1, 5};
    EXPECT_EQ(StampFieldsOf(noon), (StampFields{2, 3, 1, 12, 4, 5, true}));
    EXPECT_EQ(StampFieldsOf(justAfterMidnight), (StampFields{12, 31, 99, 12, 0, 1, false}));
    EXPECT_EQ(StampFieldsOf(noon).Hour24(), 12);
    EXPECT_EQ(StampFieldsOf(justAfterMidnight).Hour24(), 0);
    EXPECT_EQ(StampFieldsOf(justAfterMidnight).FullYear(), 1999);
    EXPECT_EQ(StampFieldsOf(noon).FullYear(), 2001);
}

}  // namespace
}  // namespace kelvarin
