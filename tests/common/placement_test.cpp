// The placement arithmetic shared by the front-ends.
#include "common/placement.h"

#include <gtest/gtest.h>

namespace kelvarin {
namespace {

struct PointCase {
    const char* what;
    TwipsRect button;
    double twipsPerPixelX;
    double twipsPerPixelY;
    PixelPoint expected;
};

// The last case tells the two factors apart: (1500 + 450 + 60) / 15 = 134 across and (1500 + 150)
// / 12 = 137.5 down, which rounds to 138. The 60 twips are added across only.
TEST(PointAtButton, restsOnTheButtonCentreSixtyTwipsRight) {
    const PointCase cases[] = {
        // 96 DPI: 15 twips a pixel; (6000 + 547.5 + 60) / 15 = 440.5, (4500 + 187.5) / 15 = 312.5.
        {"96 DPI, halves round away from zero", {6000, 4500, 1095, 375}, 15.0, 15.0, {441, 313}},
        {"96 DPI, button at the origin", {0, 0, 1215, 375}, 15.0, 15.0, {45, 13}},
        // 120 DPI: 12 twips a pixel; (2040 + 547.5 + 60) / 12 = 220.6, (2520 + 187.5) / 12 = 225.6.
        {"120 DPI", {2040, 2520, 1095, 375}, 12.0, 12.0, {221, 226}},
        {"different factors across and down", {1500, 1500, 900, 300}, 15.0, 12.0, {134, 138}},
    };
    for (const PointCase& c : cases) {
        SCOPED_TRACE(c.what);
        const PixelPoint p = PointAtButton(c.button, c.twipsPerPixelX, c.twipsPerPixelY);
        EXPECT_EQ(p.x, c.expected.x);
        EXPECT_EQ(p.y, c.expected.y);
    }
}

// Half of the space left over goes before the window: (19200 - 7200) / 2 = 6000. An odd size
// leaves a half, (19200 - 7201) / 2 = 5999.5, which is cut to 5999 and not rounded as
// PointAtButton does.
TEST(CenterOnScreen, centresTheWholeWindowDroppingHalfTwips) {
    EXPECT_EQ(CenterOnScreen(19200, 15360, 7200, 6600).x, 6000);
    EXPECT_EQ(CenterOnScreen(19200, 15360, 7200, 6600).y, 4380);
    EXPECT_EQ(CenterOnScreen(19200, 15360, 7201, 6601).x, 5999);
    EXPECT_EQ(CenterOnScreen(19200, 15360, 7201, 6601).y, 4379);
}

}  // namespace
}  // namespace kelvarin
