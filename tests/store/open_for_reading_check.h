#pragma once

// Opening a baseline for reading, over a data directory each case prepares.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "store/baseline_store.h"
#include "support/temp_directory.h"

namespace kelvarin::baseline_store_test {

struct ReadOnlyCase {
    const char* title;
    std::function<void(const testsupport::TempDirectory&)> prepare;  // makes data/windows.bsl
    bool opens;
    std::string messageHolds;
};

// Opens data/windows.bsl as each case prepared it: whether it opens, what
// a refusal says, and that nothing was written or created either way.
inline void CheckOpenForReading(const ReadOnlyCase* cases, std::size_t count) {
    using testsupport::DirectoryNames;
    using testsupport::ReadBytes;
    using testsupport::TempDirectory;
    for (const ReadOnlyCase& c : std::span(cases, count)) {
        SCOPED_TRACE(c.title);
        TempDirectory dir;
        ASSERT_TRUE(std::filesystem::create_directory(dir / "data"));
        c.prepare(dir);
        const std::vector<std::string> before = DirectoryNames(dir.path());
        const std::vector<std::string> dataBefore = DirectoryNames(dir / "data");
        BaselineStore store;
        const Status opened = store.OpenForReading(dir / "data/windows.bsl");
        EXPECT_EQ(static_cast<bool>(opened), c.opens) << opened.message();
        if (!c.opens) {
            EXPECT_NE(opened.message().find(dir / "data/windows.bsl" + c.messageHolds), std::string::npos)
                << opened.message();
        }
        EXPECT_EQ(store.count(), 0);
        EXPECT_TRUE(store.CloseStore());
        EXPECT_EQ(DirectoryNames(dir.path()), before) << "nothing created beside the data directory";
        EXPECT_EQ(DirectoryNames(dir / "data"), dataBefore);
        if (c.opens) {
            EXPECT_EQ(ReadBytes(dir / "data/windows.bsl"), "") << "nothing written";
        }
    }
}

}  // namespace kelvarin::baseline_store_test
