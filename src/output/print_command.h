#pragma once

#include <memory>

#include "flows/print_document.h"

class QWidget;

namespace kelvarin::output {

// The default printer as a print document. Where no printer is installed it
// asks (over `parent`) for a PDF file to print into; null when the user
// cancels that choice.
std::unique_ptr<flows::PrintDocument> OpenPrintDocument(QWidget* parent);

}  // namespace kelvarin::output
