/*
 * Checks the rules that decide whether a file on disk belongs to a stored row and whether it has
 * changed. Names come first: some are skipped, and a stored name that fills its 40-byte field may
 * stand for a longer one. Sizes and times are then compared in their stored form, and JudgeRow
 * combines them into a verdict.
 */
#include "listing/comparison_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace kelvarin {
namespace {

TEST(ComparisonRules, namesNeverCheckedOrNeverReportedNew) {
    struct Case {
        const char* name;
        bool neverChecked;
        bool neverNew;
        bool looks;
    };
    // The swap file must match in full, while "internet" matches as a prefix. Names that are
    // empty, hold a slash or are ".." are not looked for.
    const Case cases[] = {
        {"win386.swp", true, false, false}, {"win386.swpx", false, false, true},
        {"internet", true, true, false},    {"internet explorer.ini", true, true, false},
        {"interne", false, false, true},    {"xinternet", false, false, true},
        {"", false, false, false},          {"a/b", false, false, false},
        {"..", false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NeverChecked(c.name), c.neverChecked) << c.name;
        EXPECT_EQ(NeverReportedNew(c.name), c.neverNew) << c.name;
        EXPECT_EQ(LooksForItsFile(c.name), c.looks) << c.name;
    }
}

TEST(ComparisonRules, aRowClaimsItsNameAndAFullFieldItsLongerNames) {
    const std::string full = std::string(39, 'a') + "B";  // fills the field
    const std::string blank = std::string(39, 'c');       // stored with a blank at byte 40
    struct Case {
        std::string row;
        std::size_t stored;
        std::string file;
        bool claims;
    };
    // The stored length tells a cut name from a whole one. With 40 bytes stored, byte 40 of
    // `blank` is a real blank, so the file must have one there too: " tail" matches and "tail"
    // does not.
    const Case cases[] = {
        {"ReadMe", 6, "readme", true},
        {"ReadMe", 6, "readme2", false},
        {full, 40, std::string(39, 'a') + "b", true},
        {full, 40, std::string(39, 'a') + "bx", true},
        {full.substr(0, 39), 39, std::string(39, 'a') + "x", false},
        {blank, 40, blank + " tail", true},
        {blank, 40, blank + "tail", false},
        {blank, 39, blank + " tail", false},
    };
    for (const Case& c : cases) EXPECT_EQ(WouldClaim(c.row, c.stored, c.file), c.claims) << c.row << " / " << c.file;
    EXPECT_TRUE(MayBeCut(40));
    EXPECT_FALSE(MayBeCut(39));
    EXPECT_EQ(StoredCut("abc").size(), 40u);
    EXPECT_TRUE(CutStandsFor(StoredCut(blank), blank + " tail"));
    // This name is exactly 40 bytes long, so nothing was cut from it.
    EXPECT_FALSE(CutStandsFor(StoredCut(blank), blank + " "));
}

TEST(ComparisonRules, sizesMatchTheirStoredFirstTenDigits) {
    EXPECT_TRUE(SameSize(12, 12));
    EXPECT_FALSE(SameSize(12, 13));
    // The eleven-digit size is cut to 1234567890 before the comparison.
    EXPECT_TRUE(SameSize(1234567890, 12345678901));
    EXPECT_FALSE(SameSize(1234567890, 1234567890 + 1));
    EXPECT_FALSE(SameSize(1234567891, 12345678901));
}

TEST(ComparisonRules, aRowIsMissingOnlyWithoutAFileAndALength) {
    const DisplayLocale locale = DisplayLocale::American();
    const char* stamp = "01/14/00  03:04:05 PM";
    EXPECT_EQ(JudgeRow("        5 ", stamp, true, 5, stamp, locale), Verdict::Unchanged);
    EXPECT_EQ(JudgeRow("        5 ", stamp, true, 6, stamp, locale), Verdict::Changed);
    EXPECT_EQ(JudgeRow("        5 ", stamp, true, 5, "01/14/00  03:04:06 PM", locale), Verdict::Changed);
    // Without a file and with length 0 the row is missing; the next case has an empty file that
    // exists, and is unchanged.
    EXPECT_EQ(JudgeRow("        0 ", stamp, false, 0, "0", locale), Verdict::Missing);
    EXPECT_EQ(JudgeRow("        0 ", stamp, true, 0, stamp, locale), Verdict::Unchanged);
    // A stored size that is not a number counts as a change, even with equal times.
    EXPECT_EQ(JudgeRow("five", stamp, true, 5, stamp, locale), Verdict::Changed);
}

}  // namespace
}  // namespace kelvarin
