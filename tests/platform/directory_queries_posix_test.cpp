#include <gtest/gtest.h>

#include "common/path_join.h"
#include "platform/directory_queries.h"

namespace kelvarin {
namespace {

// A directory given with trailing slashes names the same directory; the
// root stays the root, never the empty (current) directory.
TEST(DirectoryQueriesPosix, trailingSlashesGoExceptTheRoot) {
    const struct {
        const char* path;
        const char* expected;
    } cases[] = {
        {"/", "/"},
        {"//", "/"},
        {"///", "/"},
        {"/srv/", "/srv"},
        {"/srv//", "/srv"},
        {"/srv", "/srv"},
        {"rel/dir/", "rel/dir"},
        {"a", "a"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(WithoutTrailingSlash(c.path), c.expected);
    }
}

TEST(DirectoryQueriesPosix, joinAddsOneSlashAndNoneAfterTheRoot) {
    EXPECT_EQ(JoinPath("/", "a.txt"), "/a.txt");
    EXPECT_EQ(JoinPath("/srv", "a.txt"), "/srv/a.txt");
    EXPECT_EQ(JoinPath("/srv/", "a.txt"), "/srv/a.txt");
    EXPECT_EQ(JoinPath("", "a.txt"), "a.txt");
}

}  // namespace
}  // namespace kelvarin
