// Twips, pixels and points at a given resolution, each direction on its own.
#include "win32/twips.h"

#include <gtest/gtest.h>

namespace kelvarin::win32 {
namespace {

// 1440 twips and 72 points to the inch; at 120 by 144 dots per inch a pixel
// is 12 twips across and 10 down.
TEST(Twips, pixelsAndTwipsInEachDirection) {
    const Dpi square{96, 96};
    EXPECT_EQ(square.toPixelsX(1800), 120);
    EXPECT_EQ(square.toPixelsY(5520), 368);
    EXPECT_EQ(square.toPixelsX(130), 9);  // 8.67 rounds to nearest
    EXPECT_EQ(square.toTwipsX(120), 1800);
    EXPECT_DOUBLE_EQ(square.twipsPerPixelX(), 15.0);

    const Dpi oblong{120, 144};
    EXPECT_EQ(oblong.toPixelsX(1440), 120);
    EXPECT_EQ(oblong.toPixelsY(1440), 144);
    EXPECT_EQ(oblong.toTwipsX(120), 1440);
    EXPECT_EQ(oblong.toTwipsY(144), 1440);
    EXPECT_DOUBLE_EQ(oblong.twipsPerPixelX(), 12.0);
    EXPECT_DOUBLE_EQ(oblong.twipsPerPixelY(), 10.0);
}

// A point is 4/3 pixel at 96 dots per inch (the font's height, rounded, as a
// negative number), 2 pixels at 144; printed, 20 twips.
TEST(Twips, fontHeightsOnTheScreenAndInPrint) {
    const struct {
        Dpi dpi;
        double points;
        int height;
    } cases[] = {
        {{96, 96}, 8.25, -11}, {{96, 96}, 9.75, -13}, {{96, 96}, 11.25, -15},
        {{96, 96}, 18, -24},   {{120, 144}, 12, -24}, {{144, 120}, 12, -20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.points);
        EXPECT_EQ(c.dpi.fontHeight(c.points), c.height);
    }
    EXPECT_EQ(PrintFontHeight(10), -200);
    EXPECT_EQ(PrintFontHeight(12), -240);
}

}  // namespace
}  // namespace kelvarin::win32
