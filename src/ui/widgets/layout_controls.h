#pragma once

#include <QString>

#include "common/placement.h"

class QFrame;
class QWidget;

namespace kelvarin::ui {

// A bordered strip or frame placed in twips: the line under a menu bar, the
// rule of the About box, the frame behind a grid.
QFrame* BorderedStrip(QWidget* parent, const QString& name, const TwipsRect& rect);

}  // namespace kelvarin::ui
