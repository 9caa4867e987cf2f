#include "common/stamp_fields.h"

#include <gtest/gtest.h>

#include <string>

namespace kelvarin {
namespace {

struct StampCase {
    const char* text;
    bool parses;
    StampFields fields;
};

TEST(StampFieldsTest, parse_readsAnyLocalesSeparatorsAndDesignators) {
    DisplayLocale german;
    german.dateSeparator = std::string(".");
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
}

struct MomentCase {
    const char* remembered;
    bool same;
};

TEST(StampFieldsTest, sameMoment_acrossLocalesSeparators_butNotAnotherMoment) {
    // The file's time as the present locale renders it.
    const char* const american = "03/07/97  07:57:08 PM";
    DisplayLocale german;
    german.dateSeparator = std::string(".");
    german.timeSeparator = std::string(".");
    const char* const germanStamp = "03.07.97  07.57.08 PM";
    const MomentCase cases[] = {
        {"03/07/97  07:57:08 PM", true},
        {"03/07/97  07:57:08 PM         ", true},  // padded as stored
        {"03.07.97  07.57.08 PM", true},           // de_DE
        {"07/03/97  07:57:08 PM", false},          // day and month swapped: another moment
        {"03-07-97  07:57:08 PM", true},           // nl_NL
        {"03/07/97  07.57.08 PM", true},           // fi_FI
        {"03.07.97  07:57:08 p.m.", true},
        {"03/07/97  07:57:08 pm", true},
        {"03/07/97  07:57:09 PM", false},  // a second later
        {"03/07/97  07:57:08 AM", false},  // twelve hours earlier
        {"03/07/98  07:57:08 PM", false},  // a year later
        {"0", false},                      // a time that could not be read
        {"03/07/97  07:57:08 XM", false},  // does not parse: differs as text
    };
    for (const MomentCase& c : cases) {
        SCOPED_TRACE(c.remembered);
        EXPECT_EQ(SameMoment(c.remembered, american, DisplayLocale::American()), c.same);
        EXPECT_EQ(SameMoment(c.remembered, germanStamp, german), c.same);
    }
}

}  // namespace
}  // namespace kelvarin
