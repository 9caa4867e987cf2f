// Baselines reached through symbolic links, and paths that are no regular
// file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <iterator>
#include <vector>

#include "store/baseline_store.h"
#include "store/fixture_entries.h"
#include "store/open_for_reading_check.h"
#include "support/temp_directory.h"

namespace kelvarin {
namespace {

using baseline_store_test::CheckOpenForReading;
using baseline_store_test::ReadOnlyCase;
using testsupport::DirectoryNames;
using testsupport::ReadBytes;
using testsupport::TempDirectory;
using testsupport::WriteBytes;

// None of these is read: a link (whatever it points to: a planted link to
// a secret would be printed), a FIFO (the open would block for ever), a
// device (/dev/null would read as an empty baseline), a directory.
TEST(BaselineStore, openForReadingAnythingButARegularFile_isRefusedAndNeverBlocks) {
    const ReadOnlyCase cases[] = {
        {"a regular 0-byte file", [](const TempDirectory& d) { WriteBytes(d / "data/windows.bsl", ""); }, true, ""},
        {"a link to a 0-byte file",
         [](const TempDirectory& d) {
             WriteBytes(d / "elsewhere.bsl", "");
             ASSERT_EQ(symlink("../elsewhere.bsl", (d / "data/windows.bsl").c_str()), 0);
         },
         false, " is a symbolic link to ../elsewhere.bsl; nothing was read or created through it."},
        {"a dangling link",
         [](const TempDirectory& d) { ASSERT_EQ(symlink("../outside.bsl", (d / "data/windows.bsl").c_str()), 0); },
         false, " is a symbolic link to ../outside.bsl, which does not exist"},
        {"a FIFO",
         [](const TempDirectory& d) { ASSERT_EQ(mkfifo((d / "data/windows.bsl").c_str(), 0600), 0); },
         false, " is a FIFO, not a regular file; nothing was read from it or written to it."},
        {"a link to a device",
         [](const TempDirectory& d) { ASSERT_EQ(symlink("/dev/null", (d / "data/windows.bsl").c_str()), 0); },
         false, " is a symbolic link to /dev/null;"},
        {"a directory",
         [](const TempDirectory& d) { ASSERT_EQ(mkdir((d / "data/windows.bsl").c_str(), 0700), 0); },
         false, " is a directory, not a regular file;"},
    };
    CheckOpenForReading(cases, std::size(cases));
}

TEST(BaselineStore, openStoreOnAFifo_isRefusedWithoutBlocking) {
    TempDirectory dir;
    ASSERT_EQ(mkfifo((dir / "windows.bsl").c_str(), 0600), 0);
    BaselineStore store;
    const Status opened = store.OpenStore(dir / "windows.bsl");
    EXPECT_FALSE(opened);
    EXPECT_NE(opened.message().find(dir / "windows.bsl is a FIFO, not a regular file"), std::string::npos)
        << opened.message();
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

// A link to a real baseline elsewhere is refused for writing: nothing is
// written through it, and the message says it is a link.
TEST(BaselineStore, openStoreOnALinkToABaseline_refusesAndWritesNothing) {
    TempDirectory dir;
    WriteBytes(dir / "elsewhere.bsl", ReadBytes(kFixture));
    ASSERT_EQ(symlink("elsewhere.bsl", (dir / "windows.bsl").c_str()), 0);
    BaselineStore store;
    const Status opened = store.OpenStore(dir / "windows.bsl");
    ASSERT_FALSE(opened);
    EXPECT_NE(opened.message().find(dir / "windows.bsl is a symbolic link to elsewhere.bsl"), std::string::npos)
        << opened.message();
    store.CloseStore();
    EXPECT_EQ(ReadBytes(dir / "elsewhere.bsl"), ReadBytes(kFixture));
}

}  // namespace
}  // namespace kelvarin
