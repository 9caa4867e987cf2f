#pragma once

#include <QRect>

class QWidget;

namespace kelvarin::ui {

// Twips per pixel of the primary screen: 1440 / its logical DPI.
double TwipsPerPixelX();
double TwipsPerPixelY();

int TwipsToPixelsX(int twips);
int TwipsToPixelsY(int twips);
int PixelsToTwipsX(int pixels);
int PixelsToTwipsY(int pixels);

// Places a child widget at a position and size given in twips.
void PlaceInTwips(QWidget* widget, int left, int top, int width, int height);
// Moves a child widget to a position in twips, keeping its size.
void MoveInTwips(QWidget* widget, int left, int top);

}  // namespace kelvarin::ui
