#include <gtest/gtest.h>

#include "listing/listing_row.h"

namespace kelvarin {
namespace {

// A stored name reaches only the watched directory: Windows paths have two
// separators and drive or stream colons.
TEST(ListingRowWindows, namesWithWindowsSeparatorsNameNoFile) {
    struct Case {
        const char* name;
        bool namesAFile;
    } cases[] = {
        {"WIN.INI", true},       {"..\\WIN.INI", false}, {"SYSTEM\\X.DLL", false},   {"C:BOOT.INI", false},
        {"A.TXT:STREAM", false}, {"DIR/X.DLL", false},   {"NAME WITH BLANKS", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NamesAFile(c.name), c.namesAFile);
    }
}

}  // namespace
}  // namespace kelvarin
