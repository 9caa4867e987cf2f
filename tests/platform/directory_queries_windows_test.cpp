/*
 * Checks the path helpers and directory queries with Windows paths. The first two tests work on
 * fixed strings, while the last asks the running system and so depends on Wine's prefix and on
 * where the build tree lies.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "common/path_join.h"
#include "platform/directory_queries.h"

namespace kelvarin {
namespace {

TEST(DirectoryQueriesWindows, trailingSeparatorsGoExceptAtARoot) {
    struct Case {
        const char* path;
        const char* expected;
    } cases[] = {
        {"C:\\WINDOWS\\", "C:\\WINDOWS"},
        {"C:\\WINDOWS\\\\", "C:\\WINDOWS"},
        {"C:\\WINDOWS/", "C:\\WINDOWS"},
        {"C:\\", "C:\\"},
        {"C:\\\\", "C:\\"},
        {"\\", "\\"},
        {"Z:\\data", "Z:\\data"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(WithoutTrailingSlash(c.path), c.expected);
    }
}

TEST(DirectoryQueriesWindows, joinUsesBackslashesAndNoneAfterARoot) {
    EXPECT_EQ(JoinPath("C:\\WINDOWS", "win.ini"), "C:\\WINDOWS\\win.ini");
    EXPECT_EQ(JoinPath("C:\\", "boot.ini"), "C:\\boot.ini");
    // A bare "C:" means the current directory of that drive, so a backslash put in here would name
    // a file in the root instead.
    EXPECT_EQ(JoinPath("C:", "x.txt"), "C:x.txt");
    EXPECT_EQ(JoinPath("", "x.txt"), "x.txt");
}

// Wine's prefix has the usual layout; the tests run from the build tree,
// which Wine sees under Z:.
TEST(DirectoryQueriesWindows, queriesGiveTheRealDirectories) {
    EXPECT_EQ(WindowsDirectory(), "C:\\windows");
    EXPECT_EQ(SystemDirectory(), "C:\\windows\\system32");
    std::string build = "Z:" KELVARIN_BUILD_DIR;
    // The build directory is given with forward slashes, while the query answers with backslashes.
    std::replace(build.begin(), build.end(), '/', '\\');
    EXPECT_EQ(ProgramDirectory(), build);
}

}  // namespace
}  // namespace kelvarin
