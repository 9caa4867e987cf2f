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

// Top-left corner that centres a window on the screen (all in twips). The
// window's size is that of its frame, caption and borders included.
TwipsPoint CenterOnScreen(int screenWidth, int screenHeight, int windowWidth, int windowHeight);

// Screen pixel onto which the mouse pointer is moved so that it rests on a
// button: its centre, 60 twips to the right. `buttonOnScreen` is where the
// button really is on the screen, so whatever caption, menu bar and borders
// the window has are already counted.
PixelPoint PointAtButton(const TwipsRect& buttonOnScreen, double twipsPerPixelX, double twipsPerPixelY);

}  // namespace kelvarin
