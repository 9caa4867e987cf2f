#pragma once

namespace kelvarin {

// Window and control geometry in twips (1/1440 inch).
struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct TwipsPoint {
    int x = 0;
    int y = 0;
};

struct PixelPoint {
    int x = 0;
    int y = 0;
};

// Offsets that PointAtButton adds to the button's vertical centre: windows
// with a menu bar sit their controls lower.
inline constexpr int kMenuBarOffset = 600;
inline constexpr int kNoMenuOffset = 300;

// Top-left corner that centres a window on the screen (all in twips).
TwipsPoint CenterOnScreen(int screenWidth, int screenHeight, int windowWidth, int windowHeight);

// Screen pixel onto which the mouse pointer is moved so that it rests on a
// button of a window.
PixelPoint PointAtButton(const TwipsRect& window, const TwipsRect& button, int offset, double twipsPerPixelX,
                         double twipsPerPixelY);

}  // namespace kelvarin
