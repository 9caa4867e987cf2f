// The generations a save keeps, and restoring one.
#include "store/baseline_history.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "store/baseline_writer.h"
#include "store/fixture_entries.h"
#include "support/temp_directory.h"

namespace kelvarin {
namespace {

using testsupport::DirectoryNames;
using testsupport::ReadBytes;
using testsupport::TempDirectory;

Status SaveEntries(const std::string& path, int count) {
    return WriteBaselineKeepingHistory(path, count, FixtureEntry);
}

TEST(BaselineHistory, saveKeepsTheFileItReplaces_andAFailedSaveKeepsNothingNew) {
    TempDirectory d;
    const std::string path = d / "windows.bsl";
    ASSERT_TRUE(SaveEntries(path, 1));
    EXPECT_EQ(DirectoryNames(d.path()), std::vector<std::string>{"windows.bsl"}) << "nothing to keep yet";
    const std::string first = ReadBytes(path);
    ASSERT_TRUE(SaveEntries(path, 2));
    const std::string second = ReadBytes(path);
    // Bytes of a plain save: the history changes nothing in them.
    ASSERT_TRUE(WriteBaselineFile(d / "plain.bsl", 2, FixtureEntry));
    EXPECT_EQ(second, ReadBytes(d / "plain.bsl"));

    std::vector<Generation> generations;
    ASSERT_TRUE(ListGenerations(path, generations));
    ASSERT_EQ(generations.size(), 1u);
    EXPECT_EQ(generations[0].entries, 1);
    EXPECT_EQ(ReadBytes(generations[0].path), first);
    const std::vector<std::string> kept = DirectoryNames(d / "history");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(kept[0].starts_with("windows-")) << kept[0];
    EXPECT_TRUE(kept[0].ends_with("-001.bsl")) << kept[0];

    const Status failed = WriteBaselineKeepingHistory(path, 3, [](int i) -> BaselineEntry {
        if (i == 2) throw std::runtime_error("the listing went away");
        return FixtureEntry(i);
    });
    EXPECT_FALSE(failed);
    EXPECT_EQ(ReadBytes(path), second);
    EXPECT_EQ(DirectoryNames(d / "history"), kept);

    // Restoring the newest keeps the one it replaces, as the newest.
    ASSERT_TRUE(RestoreGeneration(path, generations[0]));
    EXPECT_EQ(ReadBytes(path), first);
    ASSERT_TRUE(ListGenerations(path, generations));
    ASSERT_EQ(generations.size(), 1u);
    EXPECT_EQ(generations[0].entries, 2);
    EXPECT_EQ(ReadBytes(generations[0].path), second);
    // The other baseline of the same folder has a history of its own.
    ASSERT_TRUE(ListGenerations(d / "system.bsl", generations));
    EXPECT_TRUE(generations.empty());
}

}  // namespace
}  // namespace kelvarin
