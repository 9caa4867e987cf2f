#pragma once

#include <windows.h>

#include <cmath>

namespace kelvarin::win32 {

// The screen's dots per inch where a window is, in each direction.
struct Dpi {
    int x = 96;
    int y = 96;

    int toPixelsX(int twips) const { return MulDiv(twips, x, 1440); }
    int toPixelsY(int twips) const { return MulDiv(twips, y, 1440); }
    int toTwipsX(int pixels) const { return MulDiv(pixels, 1440, x); }
    int toTwipsY(int pixels) const { return MulDiv(pixels, 1440, y); }
    double twipsPerPixelX() const { return 1440.0 / x; }
    double twipsPerPixelY() const { return 1440.0 / y; }
    // CreateFont's height for a font of `points` (1/72 inch) on the screen:
    // negative, so that it is the characters' height, not the cell's.
    int fontHeight(double points) const { return -static_cast<int>(std::lround(points * y / 72.0)); }
};

// CreateFont's height for a font of `points` printed in MM_TWIPS, where a
// point is 20 units.
inline int PrintFontHeight(int points) { return -points * 20; }

// GetDpiForWindow where the system has it (a per-monitor aware program sees
// the monitor's own), else the screen's LOGPIXELSX and LOGPIXELSY.
Dpi DpiOf(HWND window);

}  // namespace kelvarin::win32
