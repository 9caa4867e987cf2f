#pragma once

#include <string>
#include <string_view>

#include "common/display_locale.h"
#include "common/display_patterns.h"

namespace kelvarin {

class Session;

// The texts at the top of every printed page, in printing order.
struct PageHeader {
    std::string title;    // program, version, 21 blanks and the long date
    std::string path;     // the watched directory, upper case
    std::string summary;  // the main window's summary, upper case
};

PageHeader MakePageHeader(std::string_view watchedPath, std::string_view summaryText, const LocalTime& today,
                          const DisplayLocale& locale);

// The header of a listing or report printed from `session`: whichever grid is
// printed, it names the watched directory and the main listing's summary.
PageHeader MakePageHeader(const Session& session, const LocalTime& today);

}  // namespace kelvarin
