#pragma once

#include <windows.h>

#include <memory>

#include "flows/print_document.h"

namespace kelvarin::win32 {

// The default printer as a print document, drawn with GDI in MM_TWIPS. With
// no default printer the print dialog picks one. Null when the user called
// printing off or no printer could be had; the latter is told in a warning
// box over `owner` first.
std::unique_ptr<flows::PrintDocument> OpenPrintDocument(HWND owner);

}  // namespace kelvarin::win32
