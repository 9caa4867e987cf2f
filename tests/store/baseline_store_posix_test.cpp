// Baselines reached through symbolic links.
#include <gtest/gtest.h>
#include <unistd.h>

#include <iterator>
#include <vector>

#include "store/baseline_store.h"
#include "store/open_for_reading_check.h"
#include "support/temp_directory.h"

namespace kelvarin {
namespace {

using baseline_store_test::CheckOpenForReading;
using baseline_store_test::ReadOnlyCase;
using testsupport::DirectoryNames;
using testsupport::TempDirectory;
using testsupport::WriteBytes;

// The store must follow a link for reading without writing to its target and without making a
// target that is missing. Both link texts are relative to data/, where the link lies, so
// "../elsewhere.bsl" leads to the file just written beside data/.
TEST(BaselineStore, openForReadingThroughLinks_neverWritesOrCreates) {
    const ReadOnlyCase cases[] = {
        {"a link to a 0-byte file",
         [](const TempDirectory& d) {
             WriteBytes(d / "elsewhere.bsl", "");
             ASSERT_EQ(symlink("../elsewhere.bsl", (d / "data/windows.bsl").c_str()), 0);
         },
         true, ""},
        {"a dangling link",
         [](const TempDirectory& d) { ASSERT_EQ(symlink("../outside.bsl", (d / "data/windows.bsl").c_str()), 0); },
         false, " is a symbolic link to ../outside.bsl, which does not exist"},
    };
    CheckOpenForReading(cases, std::size(cases));
}

// OpenStore makes a plain missing file, but a link whose target is missing has to be refused
// instead.
TEST(BaselineStore, openStoreThroughADanglingLink_createsNothing) {
    TempDirectory dir;
    ASSERT_EQ(symlink("outside.bsl", (dir / "windows.bsl").c_str()), 0);
    BaselineStore store;
    const Status opened = store.OpenStore(dir / "windows.bsl");
    EXPECT_FALSE(opened);
    // The expected text is one literal joined to the directory, so the message must hold the full
    // path directly followed by the explanation.
    EXPECT_NE(opened.message().find(dir / "windows.bsl is a symbolic link to outside.bsl"), std::string::npos)
        << opened.message();
    // An outside.bsl made through the link would show up in this listing.
    EXPECT_EQ(DirectoryNames(dir.path()), std::vector<std::string>{"windows.bsl"});
}

}  // namespace
}  // namespace kelvarin
