#include "platform/lister.h"

#include <gtest/gtest.h>

#include "platform/listed_files.h"
#include "support/temp_directory.h"

namespace kelvarin {
namespace {

using lister_test::kT;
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

}  // namespace
}  // namespace kelvarin
