/*
 * Builds a printed page's heading from plain values; the session overload only gathers those
 * values and passes them on, so both share one layout.
 */
#include "listing/page_header.h"

#include "common/text.h"
#include "listing/session.h"

namespace kelvarin {

PageHeader MakePageHeader(std::string_view watchedPath, std::string_view summaryText, const LocalTime& today,
                          const DisplayLocale& locale) {
    PageHeader header;
    header.title = "Kelvarin V1.0" + std::string(21, ' ') + FormatLongDate(today, locale);
    header.path = ToUpperAscii(watchedPath);
    header.summary = ToUpperAscii(summaryText);
    return header;
}

// The texts are copied, so later session changes don't reach a finished header.
PageHeader MakePageHeader(const Session& session, const LocalTime& today) {
    return MakePageHeader(session.state().WatchedPath(), session.summaryText(), today, session.locale());
}

}  // namespace kelvarin
