#pragma once

#include <QString>

#include "common/placement.h"

class QFrame;
class QLabel;
class QWidget;

namespace kelvarin::ui {

// A bordered strip or frame placed in twips: the line under a menu bar, the
// rule of the About box, the frame behind a grid.
QFrame* BorderedStrip(QWidget* parent, const char* name, int left, int top, int width, int height);
QFrame* BorderedStrip(QWidget* parent, const QString& name, const TwipsRect& rect);

// A label sized to fit its text, its top-left corner placed in twips.
QLabel* FittedLabel(QWidget* parent, const char* name, const QString& text, int left, int top);

}  // namespace kelvarin::ui
