// Listing what only POSIX file systems hold: links with sizes and times of
// their own, a FIFO, and names differing only in case.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

#include "platform/listed_files.h"
#include "platform/lister.h"
#include "support/temp_directory.h"

namespace kelvarin {
namespace {

using lister_test::kT;
using lister_test::Listed;
using lister_test::ListingOf;
using testsupport::MakeFile;
using testsupport::MakeLink;
using testsupport::TempDirectory;

int Answered(const Lister& lister) {
    return static_cast<int>(std::count_if(lister.answers().begin(), lister.answers().end(),
                                          [](const FileAnswer& answer) { return answer.answered; }));
}

TEST(Lister, plainFilesAndLinksAsThemselves_lowerCasedAndSortedBytewise) {
    TempDirectory root;
    const std::string dir = root / "d";
    mkdir(dir.c_str(), 0755);
    MakeFile(root / "outside.dat", 7, kT + 7);
    MakeFile(dir + "/Zeta.TXT", 3, kT + 3);
    MakeFile(dir + "/.hidden", 1, kT + 1);
    MakeFile(dir + "/B", 2, kT + 2);
    MakeFile(dir + "/_under", 4, kT + 4);
    MakeFile(dir + "/a", 5, kT + 5);
    MakeFile(dir + "/\xC3\x89t\xC3\xA9", 6, kT + 6);  // only ASCII letters change case
    mkdir((dir + "/subdir").c_str(), 0755);
    MakeLink("a", dir + "/Link_To_A", kT + 10);
    MakeLink("../outside.dat", dir + "/outside", kT + 11);
    MakeLink("nowhere", dir + "/dangling", kT + 12);
    MakeLink("subdir", dir + "/link_to_dir", kT + 13);
    ASSERT_EQ(mkfifo((dir + "/pipe").c_str(), 0644), 0);

    Lister lister;
    ASSERT_TRUE(lister.setPath(dir));
    const std::vector<Listed> expected = {
        {".hidden", ".hidden", 1, kT + 1},
        {"_under", "_under", 4, kT + 4},
        {"a", "a", 5, kT + 5},
        {"b", "B", 2, kT + 2},
        // Links: the length of the target text and the link's own time.
        {"dangling", "dangling", 7, kT + 12},
        {"link_to_a", "Link_To_A", 1, kT + 10},
        {"link_to_dir", "link_to_dir", 6, kT + 13},
        {"outside", "outside", 14, kT + 11},
        {"zeta.txt", "Zeta.TXT", 3, kT + 3},
        {"\xC3\x89t\xC3\xA9", "\xC3\x89t\xC3\xA9", 6, kT + 6},
    };
    EXPECT_EQ(ListingOf(lister), expected);
    EXPECT_EQ(lister.count(), 10);
    EXPECT_EQ(lister.name(3), "b");
}

TEST(Lister, namesDifferingOnlyInCase_areAllListedInAFixedOrder) {
    TempDirectory dir;
    MakeFile(dir / "readme", 1, kT);
    MakeFile(dir / "README", 2, kT);
    MakeFile(dir / "ReadMe", 3, kT);
    Lister lister;
    ASSERT_TRUE(lister.setPath(dir.path()));
    const std::vector<Listed> expected = {
        {"readme", "README", 2, kT}, {"readme", "ReadMe", 3, kT}, {"readme", "readme", 1, kT}};
    EXPECT_EQ(ListingOf(lister), expected);
}

// These two hold links too, which the test helpers cannot make under Wine.
TEST(Lister, manyFiles_workerThreadsGiveTheOneThreadResult) {
    TempDirectory dir;
    char name[32];
    for (int i = 0; i < 4500; ++i) {
        // Mixed case, so that sorting by the lower-cased name reorders them.
        std::snprintf(name, sizeof name, i % 3 == 0 ? "F%05d.DLL" : "f%05d.dat", (i * 7919) % 4500);
        MakeFile(dir / name, i % 97, kT + i);
    }
    for (int i = 0; i < 20; ++i) {
        mkdir((dir / ("dir" + std::to_string(i))).c_str(), 0755);
        ASSERT_EQ(symlink("nowhere", (dir / ("dangling" + std::to_string(i))).c_str()), 0);
    }

    Lister one;
    one.setThreads(1);
    ASSERT_TRUE(one.setPath(dir.path()));
    ASSERT_EQ(one.count(), 4520);
    EXPECT_TRUE(one.byName());
    const std::vector<Listed> reference = ListingOf(one);
    EXPECT_EQ(one.totals().bytes, 215019) << "the sizes of the files and of the links' target texts";
    EXPECT_FALSE(one.totals().bytesOverflow);
    EXPECT_EQ(Answered(one), 0) << "nothing asked, nothing answered";
    for (int threads : {0, 1, 3, 4}) {
        for (const Lister::Order order : {Lister::Order::ByName, Lister::Order::AsRead}) {
            SCOPED_TRACE(::testing::Message()
                         << threads << " threads, " << (order == Lister::Order::ByName ? "by name" : "as read"));
            Lister many;
            many.setThreads(threads);
            // Each answer must stay with the entry it was asked for, whatever
            // thread asked and wherever the entry ends up.
            const auto answer = [](const ListedFile& file) {
                return static_cast<int>(file.realName.size() * 1000 + file.size) + (file.realName[0] == 'F' ? 1 : 0);
            };
            // The first entries come before the look-up is ready (as a row
            // index built beside the listing): they are asked again.
            std::atomic<int> asked{0};
            many.setLookUp([&](std::span<const ListedFile> files, std::span<FileAnswer> answers) {
                for (std::size_t i = 0; i < files.size(); ++i) {
                    if (files[i].measured && !answers[i].answered && asked++ >= 1000) {
                        answers[i] = FileAnswer::Of({answer(files[i]), false, false});
                    }
                }
            });
            ASSERT_TRUE(many.setPath(dir.path(), order));
            EXPECT_EQ(many.byName(), order == Lister::Order::ByName);
            std::vector<Listed> listed = ListingOf(many);
            if (order == Lister::Order::AsRead) {
                std::sort(listed.begin(), listed.end(), [](const Listed& a, const Listed& b) {
                    return a.name != b.name ? a.name < b.name : a.realName < b.realName;
                });
            }
            EXPECT_EQ(listed, reference);
            EXPECT_EQ(many.statCalls(), one.statCalls());
            EXPECT_EQ(many.totals().bytes, 215019);
            EXPECT_EQ(many.totals().unmeasured, 0);
            ASSERT_EQ(many.answers().size(), 4520u);
            int wrong = 0;
            for (int i = 0; i < many.count(); ++i) {
                const FileAnswer& got = many.answers()[static_cast<std::size_t>(i)];
                if (!got.answered || got.group.first != answer(many.file(i))) ++wrong;
            }
            EXPECT_EQ(wrong, 0);
        }
    }

    // A thread held up in a batch leaves the rest of it to the others: here
    // the one that takes the first entry is held until the others have
    // measured all but the few it may keep (or, should they never get
    // there, for half a minute, and then it measures the rest).
    Lister held;
    held.setThreads(2);
    std::mutex mutex;
    std::condition_variable othersMeasured;
    int byOthers = 0;
    std::map<std::thread::id, int> measuredBy;
    std::optional<std::thread::id> heldThread;
    held.setMeasureFault([&](std::string_view) {
        std::unique_lock<std::mutex> lock(mutex);
        ++measuredBy[std::this_thread::get_id()];
        if (!heldThread) {
            heldThread = std::this_thread::get_id();
            othersMeasured.wait_for(lock, std::chrono::seconds(30), [&] { return byOthers >= 4520 - 100; });
        } else if (std::this_thread::get_id() != *heldThread) {
            ++byOthers;
            othersMeasured.notify_all();
        }
        return 0;
    });
    ASSERT_TRUE(held.setPath(dir.path()));
    EXPECT_EQ(ListingOf(held), reference);
    ASSERT_TRUE(heldThread);
    EXPECT_LT(measuredBy[*heldThread], 100) << "of 4520";

    // A look-up that never gets ready leaves every entry unanswered.
    Lister unanswered;
    unanswered.setLookUp([](std::span<const ListedFile>, std::span<FileAnswer>) {});
    ASSERT_TRUE(unanswered.setPath(dir.path(), Lister::Order::AsRead));
    EXPECT_EQ(unanswered.answers().size(), 4520u);
    EXPECT_EQ(Answered(unanswered), 0);

    // What a look-up throws (a bug) fails the listing wherever it was
    // thrown: it leaves setPath on the calling thread once every measuring
    // thread has stopped, the list is empty, and the lister lists the same
    // again afterwards. With measuring threads, the calling thread's own
    // look-ups wait until one of theirs has thrown (or half a minute).
    for (const int threads : {1, 4}) {
        SCOPED_TRACE(::testing::Message() << threads << " threads");
        Lister failing;
        failing.setThreads(threads);
        const std::thread::id caller = std::this_thread::get_id();
        std::mutex thrownMutex;
        std::condition_variable thrownOnce;
        bool thrown = false;
        failing.setLookUp([&](std::span<const ListedFile>, std::span<FileAnswer>) {
            std::unique_lock<std::mutex> lock(thrownMutex);
            if (threads == 1 || std::this_thread::get_id() != caller) {
                thrown = true;
                thrownOnce.notify_all();
                throw std::logic_error("planted fault");
            }
            thrownOnce.wait_for(lock, std::chrono::seconds(30), [&] { return thrown; });
        });
        try {
            (void)failing.setPath(dir.path());
            ADD_FAILURE() << "the listing did not fail";
        } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(), "planted fault");
        }
        EXPECT_EQ(failing.count(), 0);
        failing.setLookUp({});
        ASSERT_TRUE(failing.setPath(dir.path()));
        EXPECT_EQ(ListingOf(failing), reference);
    }
}

TEST(Lister, measuringFailures_goneIsNotListed_otherwiseListedUnmeasuredWithTheReason) {
    TempDirectory dir;
    MakeFile(dir / "a", 1, kT);
    MakeFile(dir / "b", 2, kT);
    MakeFile(dir / "c", 3, kT);
    MakeLink("a", dir / "d", kT);
    for (int threads : {1, 3}) {
        SCOPED_TRACE(threads);
        Lister lister;
        lister.setThreads(threads);
        // As the system would answer for a file deleted after the directory
        // was read, an I/O error and a directory that is not searchable.
        lister.setMeasureFault([](std::string_view name) {
            if (name == "a") return ENOENT;
            if (name == "b") return EIO;
            if (name == "d") return EACCES;
            return 0;
        });
        ASSERT_TRUE(lister.setPath(dir.path()));
        std::vector<std::string> got;
        for (const ListedFile* listed : lister.files()) {
            const ListedFile& f = *listed;
            got.push_back(f.realName +
                          (f.measured ? " measured " + std::to_string(f.size) : " failed: " + f.failure()));
        }
        EXPECT_EQ(got, (std::vector<std::string>{"b failed: Input/output error", "c measured 3",
                                                 "d failed: Permission denied"}));
        EXPECT_EQ(lister.totals().bytes, 3);
        EXPECT_EQ(lister.totals().unmeasured, 2);
    }
}

}  // namespace
}  // namespace kelvarin
