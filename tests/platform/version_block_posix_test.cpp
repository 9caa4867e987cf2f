#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/version_block.h"
#include "support/temp_directory.h"

namespace kelvarin {
namespace {

TEST(VersionBlock, aFifoHasNoBlock_andDoesNotBlockTheOpen) {
    testsupport::TempDirectory dir;
    const std::string fifo = (dir / "pipe.exe");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(ReadVersionBlock(fifo), std::nullopt);  // and does not block on the open
}

}  // namespace
}  // namespace kelvarin
