// Cases that need what POSIX file systems have and Windows ones lack: links
// with sizes and times of their own, and names differing only in case.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "listing/file_properties.h"
#include "listing/file_properties_fixture.h"

namespace kelvarin {
namespace {

using namespace file_properties_test;

TEST_F(FileProperties, aLinkShowsItsOwnSizeAndTime_andTheVersionStringsOfWhatItOpens) {
    ASSERT_EQ(mkdir((dir / "real").c_str(), 0755), 0);
    makeProgram("real/setup.exe");
    testsupport::MakeLink("real/setup.exe", dir / "setup.lnk", kStamp);  // 14 bytes of target text
    const PropertyValues v = FilePropertiesIn(dir.path(), "SETUP.LNK", locale);
    EXPECT_EQ(v[kDateValue], " Mar 07, 1997 at 7:57 PM");
    EXPECT_EQ(v[kSizeValue], " 14 bytes (0K)");
    EXPECT_EQ(v[kCompanyValue], " Acme Tools");

    // A dangling one: its own size and time, and nothing to open.
    testsupport::MakeLink("nowhere", dir / "dangling", kStamp);
    const PropertyValues d = FilePropertiesIn(dir.path(), "DANGLING", locale);
    EXPECT_EQ(d[kSizeValue], " 7 bytes (0K)");
    EXPECT_EQ(d[kDescriptionValue], kNotAProgram);
}

TEST_F(FileProperties, NamesDifferingInCaseResolveToTheFirstInListingOrder) {
    testsupport::MakeFile(dir / "ReadMe.txt", 1023, kStamp);
    testsupport::MakeFile(dir / "README.TXT", 1024, kStamp);  // 'E' sorts before 'e'
    const PropertyValues v = FilePropertiesIn(dir.path(), "README.TXT", locale);
    EXPECT_EQ(v[kPathValue], Row((dir / "README.TXT")));
    EXPECT_EQ(v[kSizeValue], " 1,024 bytes (1K)");
    EXPECT_EQ(v[kDescriptionValue], kNotAProgram);
}

// Stored names are trimmed of their trailing blanks: the row NOTES is the
// file "notes ", as it is in a scan.
TEST_F(FileProperties, aNameEndingInABlankIsFoundByItsTrimmedStoredName) {
    testsupport::MakeFile(dir / "notes ", 1025, kStamp);
    const PropertyValues v = FilePropertiesIn(dir.path(), "NOTES                                   ", locale);
    EXPECT_EQ(v[kPathValue], Row(dir / "notes "));
    EXPECT_EQ(v[kSizeValue], " 1,025 bytes (1K)");
}

}  // namespace
}  // namespace kelvarin
