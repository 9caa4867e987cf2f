#pragma once

#include "common/status.h"
#include "flows/print_document.h"
#include "listing/page_header.h"
#include "platform/grid.h"

namespace kelvarin::flows {

inline constexpr PrintFont kTitleFont{"Courier New", 12, false};
inline constexpr PrintFont kRowFont{"Courier New", 10, false};

// Prints every row's line under `header`, starting a new page with the header
// whenever the position has passed the printable height less 1200 twips. The
// failure names the printer or file.
Status PrintGridPages(const Grid& grid, const PageHeader& header, PrintDocument& document);

}  // namespace kelvarin::flows
