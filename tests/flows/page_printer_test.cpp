#include "flows/page_printer.h"

#include <gtest/gtest.h>

#include "flows/recording_document.h"

namespace kelvarin::flows {
namespace {

using test::PrintedText;
using test::RecordingDocument;

// The weekday is set by hand, so a new date needs a matching weekday and a new kTitle.
LocalTime Friday() {
    LocalTime t;
    t.year = 1997;
    t.month = 3;
    t.day = 7;
    t.weekday = 5;
    return t;
}

PageHeader Header() { return MakePageHeader("/srv/Win95", "3 Files [.1MB]", Friday(), DisplayLocale::American()); }

// Column 2 stays unset and the printed cells are joined without a gap, so "ROW0", "  1" and
// "03/07/97" give "ROW0  103/07/97".
Grid Rows(int count) {
    Grid grid(5);
    grid.setRows(count);
    for (int r = 0; r < count; ++r) {
        grid.setCell(r, 0, "ROW" + std::to_string(r));
        grid.setCell(r, 1, "  1");
        grid.setCell(r, 3, "03/07/97");
        grid.setCell(r, 4, "NEW");  // the status column is not printed
    }
    return grid;
}

const std::string kTitle = "Kelvarin V1.0                     Friday, March 07, 1997";

// The header as it lands on page `page`: 1500 twips in, 500 down, then one
// line of each font's height after the other.
std::vector<PrintedText> HeaderOn(int page) {
    return {{page, 1500, 500, 12, kTitle},
            {page, 1500, 780, 12, " "},
            {page, 1500, 1060, 10, "/SRV/WIN95"},
            {page, 1500, 1300, 10, "3 FILES [.1MB]"}};
}

// A size mismatch leaves this helper before the loop can index past either list, but the calling
// test goes on.
void ExpectPrinted(const std::vector<PrintedText>& actual, const std::vector<PrintedText>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(actual[i].page, expected[i].page);
        EXPECT_DOUBLE_EQ(actual[i].left, expected[i].left);
        EXPECT_DOUBLE_EQ(actual[i].top, expected[i].top);
        EXPECT_EQ(actual[i].points, expected[i].points);
        EXPECT_EQ(actual[i].text, expected[i].text);
    }
}

// With a printable height of 3000 twips a new page starts once the position,
// read from the shifted origin, has passed 1800: three rows fit on a page.
TEST(PrintGridPages, rowsFollowTheHeaderAndANewPageRepeatsIt) {
    RecordingDocument document;
    ASSERT_TRUE(PrintGridPages(Rows(4), Header(), document));
    std::vector<PrintedText> expected = HeaderOn(1);
    // The heading ends at 1300 + 240 = 1540 and one empty 10-point line follows, so rows start at
    // 1780. After ROW2 the position is 2500, or 2000 from the origin at 500, which is past 1800.
    expected.push_back({1, 1500, 1780, 10, "ROW0  103/07/97"});
    expected.push_back({1, 1500, 2020, 10, "ROW1  103/07/97"});
    expected.push_back({1, 1500, 2260, 10, "ROW2  103/07/97"});
    for (const PrintedText& text : HeaderOn(2)) expected.push_back(text);
    expected.push_back({2, 1500, 1780, 10, "ROW3  103/07/97"});
    ExpectPrinted(document.printed, expected);
    EXPECT_EQ(document.pages, 2);
    EXPECT_TRUE(document.ended);
}

// A row whose position is exactly the printable height less 1200 twips
// still goes on the page; one twip further and it starts the next. Before
// the third row the position is 1760 from the shifted origin.
TEST(PrintGridPages, aRowExactlyOnTheBreakLineStaysOnThePage) {
    const struct {
        double height;
        int pageOfTheThirdRow;
    } cases[] = {{2960, 1}, {2959, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        RecordingDocument document;
        document.height = c.height;
        ASSERT_TRUE(PrintGridPages(Rows(3), Header(), document));
        ASSERT_FALSE(document.printed.empty());
        EXPECT_EQ(document.printed.back().text, "ROW2  103/07/97");
        EXPECT_EQ(document.printed.back().page, c.pageOfTheThirdRow);
        EXPECT_DOUBLE_EQ(document.printed.back().top, c.pageOfTheThirdRow == 1 ? 2260 : 1780);
        EXPECT_EQ(document.pages, c.pageOfTheThirdRow);
    }
}

TEST(PrintGridPages, noRowsPrintsTheHeaderAlone) {
    RecordingDocument document;
    ASSERT_TRUE(PrintGridPages(Rows(0), Header(), document));
    ExpectPrinted(document.printed, HeaderOn(1));
}

TEST(PrintGridPages, blankRowsTakeTheirLineButPrintNothing) {
    RecordingDocument document;
    Grid grid = Rows(3);
    grid.setCell(0, 0, "");
    grid.setCell(0, 1, "");
    grid.setCell(0, 3, "");
    ASSERT_TRUE(PrintGridPages(grid, Header(), document));
    ASSERT_EQ(document.printed.size(), 6u);
    // Four heading lines come first, so index 4 is ROW1, 240 below the blank row's 1780.
    EXPECT_DOUBLE_EQ(document.printed[4].top, 2020);
}

TEST(PrintGridPages, failuresAreToldWithTheDocumentsReason) {
    {
        RecordingDocument document;
        document.failBegin = true;
        const Status status = PrintGridPages(Rows(4), Header(), document);
        EXPECT_EQ(status.message(), "Could not print to out.pdf.");
        EXPECT_TRUE(document.printed.empty());
    }
    {
        RecordingDocument document;
        // newPage fails while pages is still 1, so only page 1's four heading lines and three rows
        // are recorded.
        document.failPage = 2;
        const Status status = PrintGridPages(Rows(4), Header(), document);
        EXPECT_EQ(status.message(), "Could not print to out.pdf.");
        // The document is ended even so, after the first page's rows.
        EXPECT_TRUE(document.ended);
        EXPECT_EQ(document.printed.size(), 7u);
    }
}

}  // namespace
}  // namespace kelvarin::flows
