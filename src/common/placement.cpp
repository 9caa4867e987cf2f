#include "common/placement.h"

#include <cmath>

namespace kelvarin {

TwipsPoint CenterOnScreen(int screenWidth, int screenHeight, int windowWidth, int windowHeight) {
    return {(screenWidth - windowWidth) / 2, (screenHeight - windowHeight) / 2};
}

PixelPoint PointAtButton(const TwipsRect& window, const TwipsRect& button, int offset, double twipsPerPixelX,
                         double twipsPerPixelY) {
    const double x = (window.left + button.left + button.width / 2.0 + 60) / twipsPerPixelX;
    const double y = (window.top + button.top + button.height / 2.0 + offset) / twipsPerPixelY;
    return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
}

}  // namespace kelvarin
