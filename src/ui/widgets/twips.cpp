/*
 * Converts between twips, 1440 to the inch, and pixels, with a separate scale for each axis. The
 * scale is worked out again from the primary screen on each call, so a changed DPI counts from the
 * next conversion on.
 */
#include "ui/widgets/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace kelvarin::ui {

namespace {

double DotsPerInch(bool horizontal) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi =
        screen == nullptr ? 96.0 : (horizontal ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY());
    // Keeps the divisor above zero; at 96 DPI a pixel is 15 twips.
    return dpi > 0 ? dpi : 96.0;
}

}  // namespace

double TwipsPerPixelX() { return 1440.0 / DotsPerInch(true); }
double TwipsPerPixelY() { return 1440.0 / DotsPerInch(false); }

// Rounds to the nearest pixel: at 96 DPI, 100 twips are 6.67 pixels and become 7, which convert
// back to 105.
int TwipsToPixelsX(int twips) { return static_cast<int>(std::lround(twips / TwipsPerPixelX())); }
int TwipsToPixelsY(int twips) { return static_cast<int>(std::lround(twips / TwipsPerPixelY())); }
int PixelsToTwipsX(int pixels) { return static_cast<int>(std::lround(pixels * TwipsPerPixelX())); }
int PixelsToTwipsY(int pixels) { return static_cast<int>(std::lround(pixels * TwipsPerPixelY())); }

void PlaceInTwips(QWidget* widget, int left, int top, int width, int height) {
    widget->setGeometry(TwipsToPixelsX(left), TwipsToPixelsY(top), TwipsToPixelsX(width), TwipsToPixelsY(height));
}

void MoveInTwips(QWidget* widget, int left, int top) { widget->move(TwipsToPixelsX(left), TwipsToPixelsY(top)); }

}  // namespace kelvarin::ui
