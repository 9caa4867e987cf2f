#pragma once

#include <QString>

#include "listing/page_header.h"
#include "platform/grid.h"

class QPrinter;

namespace kelvarin::output {

// Prints every row's line under `header` on `printer`, which is ready to
// print (a device or an output file), with the core's page layout. Returns an
// empty text when the document was sent, else why it was not.
QString PrintGrid(const Grid& grid, const PageHeader& header, QPrinter& printer);

}  // namespace kelvarin::output
