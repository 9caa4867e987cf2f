#pragma once

#include <QString>

#include "listing/page_header.h"
#include "platform/grid.h"

class QPrinter;

namespace kelvarin::output {

// Prints every row's line under `header`, starting a new page with the
// header whenever the position passes the printable height less 1200
// twips. `printer` is ready to print (a device or an output file). Returns
// an empty text when the document was sent, else why it was not.
QString PrintGrid(const Grid& grid, const PageHeader& header, QPrinter& printer);

}  // namespace kelvarin::output
