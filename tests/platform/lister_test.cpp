#include "platform/lister.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "platform/listed_files.h"
#include "support/temp_directory.h"

namespace kelvarin {
namespace {

using lister_test::kT;
using lister_test::Listed;
using lister_test::ListingOf;
using testsupport::MakeFile;
using testsupport::TempDirectory;

TEST(Lister, unreadableDirectory_listsNothingAndSaysWhy) {
    TempDirectory dir;
    Lister lister;
    MakeFile(dir / "f", 1, kT);
    ASSERT_TRUE(lister.setPath(dir.path()));
    const Status status = lister.setPath(dir / "gone");
    EXPECT_FALSE(status);
    EXPECT_NE(status.message().find(dir / "gone"), std::string::npos);
    EXPECT_EQ(lister.count(), 0);
}

// A directory whose reading fails part way (an I/O error of the file
// system) fails the listing: a list cut short would pass its missing files
// off as gone. Whatever the threads measuring beside the reading.
TEST(Lister, directoryReadErrorPartWay_failsTheListing) {
    TempDirectory dir;
    for (int i = 0; i < 600; ++i) MakeFile(dir / std::to_string(i), 1, kT);
    for (const int threads : {1, 4}) {
        for (const std::size_t failAt : {std::size_t{0}, std::size_t{2}, std::size_t{500}}) {
            SCOPED_TRACE(std::to_string(threads) + " threads, failing at entry " + std::to_string(failAt));
            Lister lister;
            lister.setThreads(threads);
            lister.setReadFault([failAt](std::size_t read) { return read == failAt ? EIO : 0; });
            const Status status = lister.setPath(dir.path());
            EXPECT_EQ(status.message(), "Cannot read the directory " + dir.path() + ": Input/output error");
            EXPECT_EQ(lister.count(), 0);
        }
    }
}

// The caller's work runs once per listing, on a thread of its own, and is
// done when the listing is; the listing is the same as without it.
TEST(Lister, workBeside_runsOnceBesideEachListingAndEndsWithIt) {
    TempDirectory dir;
    char name[16];
    for (int i = 0; i < 400; ++i) {
        std::snprintf(name, sizeof name, "f%03d", i);
        MakeFile(dir / name, i % 7, kT + i);
    }
    Lister plain;
    plain.setThreads(1);
    ASSERT_TRUE(plain.setPath(dir.path()));
    const std::vector<Listed> reference = ListingOf(plain);

    for (const int threads : {0, 1, 2}) {
        SCOPED_TRACE(threads);
        Lister lister;
        lister.setThreads(threads);
        std::atomic<int> runs{0};
        std::atomic<bool> done{false};
        std::thread::id ranOn;
        lister.setBeside([&] {
            ranOn = std::this_thread::get_id();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            ++runs;
            done = true;
        });
        ASSERT_TRUE(lister.setPath(dir.path()));
        EXPECT_TRUE(done) << "setPath waits for it";
        EXPECT_EQ(runs, 1);
        EXPECT_NE(ranOn, std::this_thread::get_id());
        EXPECT_EQ(ListingOf(lister), reference);

        // A directory that cannot be read still has the work done, once.
        EXPECT_FALSE(lister.setPath(dir / "gone"));
        EXPECT_EQ(runs, 2);
    }
}

}  // namespace
}  // namespace kelvarin
