/*
 * Works out window and pointer positions by plain arithmetic on twips.
 */
#include "common/placement.h"

#include <cmath>

namespace kelvarin {

TwipsPoint CenterOnScreen(int screenWidth, int screenHeight, int windowWidth, int windowHeight) {
    // A window larger than the screen gets a negative corner and overhangs both sides.
    return {(screenWidth - windowWidth) / 2, (screenHeight - windowHeight) / 2};
}

PixelPoint PointAtButton(const TwipsRect& buttonOnScreen, double twipsPerPixelX, double twipsPerPixelY) {
    // Dividing by 2.0 keeps the half twip of an odd width until lround.
    const double x = (buttonOnScreen.left + buttonOnScreen.width / 2.0 + 60) / twipsPerPixelX;
    const double y = (buttonOnScreen.top + buttonOnScreen.height / 2.0) / twipsPerPixelY;
    return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
}

}  // namespace kelvarin
