/*
 * Asks for the same names in two ways, through a DirectoryLookUps made for their directory and
 * through StatFile on the full path, and expects the same answers. A missing name and a
 * subdirectory both count as absent, with size and time zero and no failure text. A directory that
 * does not exist is no failure either.
 */
#include "platform/file_status.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/temp_directory.h"

namespace kelvarin {
namespace {

using testsupport::MakeFile;
using testsupport::TempDirectory;

constexpr std::int64_t kThen = 1000000000;

TEST(DirectoryLookUps, answersForEachNameAsItsPathWould) {
    TempDirectory dir;
    MakeFile(dir / "Setup.Log", 3, kThen);
    // An empty file has the same size as a missing one, so only exists, measured and the time tell
    // them apart.
    MakeFile(dir / "empty.dat", 0, kThen + 60);
    std::filesystem::create_directory(dir / "sub");

    const struct {
        const char* name;
        bool exists;
        std::int64_t size;
        std::int64_t mtime;
    } cases[] = {
        {"Setup.Log", true, 3, kThen},
        {"empty.dat", true, 0, kThen + 60},
        {"missing.txt", false, 0, 0},
        {"sub", false, 0, 0},  // a directory is no file
    };
    const DirectoryLookUps inDir(dir.path());
    const DirectoryLookUps inGone(dir / "gone");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FileStatus found = inDir.stat(c.name);
        EXPECT_EQ(found.exists, c.exists);
        EXPECT_EQ(found.measured, c.exists);
        EXPECT_EQ(found.size, c.size);
        EXPECT_EQ(found.mtime, c.mtime);
        EXPECT_EQ(found.failure, "");
        const FileStatus byPath = StatFile(dir / c.name);
        EXPECT_EQ(byPath.exists, found.exists);
        EXPECT_EQ(byPath.size, found.size);
        EXPECT_EQ(byPath.mtime, found.mtime);

        const FileStatus gone = inGone.stat(c.name);
        EXPECT_FALSE(gone.exists);
        EXPECT_EQ(gone.failure, "") << "a directory that is not there holds nothing";
    }
}

}  // namespace
}  // namespace kelvarin
