#include "cli/record_text.h"

#include <gtest/gtest.h>

#include <string>

#include "cli/json_text.h"
#include "common/stamp_zone.h"

namespace kelvarin::cli {
namespace {

constexpr std::int64_t kEarly2027 = 1799064000;  // 2027-01-04T12:00:00Z

TEST(AppendEscaped, controlBytesAndBackslashesAreEscaped_everythingElsePassesAsItIs) {
    const struct {
        // A std::string, not a char pointer, so that the case with an embedded NUL keeps all seven
        // bytes.
        std::string text;
        std::string escaped;
    } cases[] = {
        {"", ""},
        {"plain.txt", "plain.txt"},
        {"a\\b", "a\\\\b"},
        {"tab\there", "tab\\there"},
        {"line\nbreak", "line\\nbreak"},
        {std::string("nul\0end", 7), "nul\\x00end"},
        {"\x1b[31m", "\\x1b[31m"},
        {"del\x7f", "del\\x7f"},
        {"\\\t\n", "\\\\\\t\\n"},                  // nothing plain between them
        {"caf\xc3\xa9 \xff", "caf\xc3\xa9 \xff"},  // bytes from 0x80 up pass
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.escaped);
        std::string out = "kept:";
        AppendEscaped(out, c.text);
        EXPECT_EQ(out, "kept:" + c.escaped);
    }
}

// The times scripts read: day and month both above 12 and apart, morning and
// afternoon, years each side of 1970 and of 2000. A stored two-digit year
// names the latest such year not after the present one: in 2027, 69 is 1969
// and 27 is 2027 but 28 is 1928.
TEST(RecordTimes, isoTimesKeepEachFieldInItsPlace) {
    EXPECT_EQ(IsoTime(1997, 3, 27, 19, 57, 8), "1997-03-27T19:57:08");
    EXPECT_EQ(IsoTime(1969, 12, 31, 23, 59, 59), "1969-12-31T23:59:59");
    EXPECT_EQ(IsoTime(2004, 11, 29, 1, 2, 3), "2004-11-29T01:02:03");
    LocalTime t;
    t.year = 1999, t.month = 10, t.day = 23, t.hour = 14, t.minute = 15, t.second = 16;
    EXPECT_EQ(IsoTime(t), "1999-10-23T14:15:16");

    const struct {
        const char* stored;
        const char* iso;
    } cases[] = {
        {"03/27/97  07:57:08 PM      ", "1997-03-27T19:57:08"},  // trailing blanks as stored
        {"10/23/99  02:15:16 AM", "1999-10-23T02:15:16"},        // a morning
        {"11/29/04  12:30:45 AM", "2004-11-29T00:30:45"},        // the hour after midnight
        {"12/14/00  12:05:06 PM", "2000-12-14T12:05:06"},        // the hour after noon
        {"01/13/70  11:59:59 PM", "1970-01-13T23:59:59"},        // 70 is 1970, not 2070
        {"12/31/69  01:00:00 PM", "1969-12-31T13:00:00"},        // 69 is 1969, not 2069
        {"12/31/99  11:58:57 PM", "1999-12-31T23:58:57"},
        {"10/14/26  09:08:07 AM", "2026-10-14T09:08:07"},        // last year
        {"12/31/27  10:20:30 PM", "2027-12-31T22:20:30"},        // this year's digits
        {"01/13/28  06:07:08 AM", "1928-01-13T06:07:08"},        // next year's digits: not yet reached
        {"0", "0"},                                              // not a stamp: given as it is
        {"13/27/97  07:57:08 PM", "13/27/97  07:57:08 PM"},      // no thirteenth month
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(StoredTime(c.stored, DisplayLocale::American(), kEarly2027), c.iso);
    }
}

// The zone-moving code reads the year by the same rule, and the present year
// is that of the zones furthest ahead: late on 2026-12-31 UTC, a stamp of
// 2027-01-01 is already this year in Kiribati.
TEST(RecordTimes, everyReaderOfAStoredYearReadsItAlike) {
    const ZoneOffsets utc;
    const std::int64_t lateIn2026 = 1798747200;  // 2026-12-31T20:00:00Z
    EXPECT_EQ(StoredTime("01/01/27  09:10:11 AM", DisplayLocale::American(), lateIn2026), "2027-01-01T09:10:11");
    EXPECT_EQ(StoredTime("12/31/69  01:00:00 PM", DisplayLocale::American(), lateIn2026), "1969-12-31T13:00:00");
    EXPECT_EQ(MomentOfStamp("12/31/69  01:00:00 PM", utc, DisplayLocale::American(), kEarly2027), -39600);
    EXPECT_EQ(MomentOfStamp("01/13/70  11:59:59 PM", utc, DisplayLocale::American(), kEarly2027), 1123199);
}

// A name's bytes in JSON: valid UTF-8 as itself, any other byte b as U+F700+b,
// and a character that is itself one of those escapes byte by byte, so each
// reads back as the name it was.
TEST(JsonText, strayBytesAndCharactersOfTheEscapeRangeAreEscaped_andReadBack) {
    const struct {
        std::string bytes;
        std::string json;
    } cases[] = {
        {"plain.txt", "plain.txt"},
        {"caf\xc3\xa9", "caf\xc3\xa9"},
        {"\xff", "\xef\x9f\xbf"},                                  // U+F7FF
        {"a\x80z", "a\xef\x9e\x80z"},                              // U+F780
        {"\xef\x9f\xbf", "\xef\x9f\xaf\xef\x9e\x9f\xef\x9e\xbf"},  // U+F7FF itself
        {"\xef\x9e\x80", "\xef\x9f\xaf\xef\x9e\x9e\xef\x9e\x80"},  // U+F780 itself
        {"\xef\x9d\xbf", "\xef\x9d\xbf"},                          // U+F77F, below the range
        {"\xef\xa0\x80", "\xef\xa0\x80"},                          // U+F800, above it
        {"\xc0\xaf", "\xef\x9f\x80\xef\x9e\xaf"},                  // overlong
        {"\xed\xa0\x80", "\xef\x9f\xad\xef\x9e\xa0\xef\x9e\x80"},  // a surrogate
        {"cut\xc3", "cut\xef\x9f\x83"},                            // cut inside a character
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(JsonText(c.bytes), c.json);
        EXPECT_EQ(BytesFromJsonText(c.json), c.bytes);
    }
}

}  // namespace
}  // namespace kelvarin::cli
