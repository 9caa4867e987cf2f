#pragma once

#include "listing/session.h"
#include "platform/grid.h"

class QWidget;

namespace kelvarin::output {

// Prints `grid` under the session's page header on the default printer.
// Where no printer is installed it asks for a PDF file and prints there; a
// cancelled choice prints nothing. A failure is told in a warning box.
void PrintGridCommand(QWidget* parent, const Grid& grid, const Session& session);

}  // namespace kelvarin::output
