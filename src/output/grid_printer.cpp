/*
 * Runs the core's page layout over a PrinterDocument wrapped around the caller's printer, then
 * turns the resulting Status into text, decoding a failure message from the local 8-bit encoding.
 */
#include "output/grid_printer.h"

#include "flows/page_printer.h"
#include "output/printer_document.h"

namespace kelvarin::output {

QString PrintGrid(const Grid& grid, const PageHeader& header, QPrinter& printer) {
    PrinterDocument document(printer);
    const Status printed = flows::PrintGridPages(grid, header, document);
    if (printed) return QString();
    return QString::fromLocal8Bit(printed.message().data(), static_cast<qsizetype>(printed.message().size()));
}

}  // namespace kelvarin::output
