/*
 * Decides whether one shift of whole hours accounts for every entry of a scan's report, and words
 * the notice if so. It takes the report's first changeCount rows, finds each row's file in the
 * lister through entryFiles, and compares size and stamp; the first row that does not fit ends the
 * walk with an empty text.
 */
#include "listing/zone_note.h"

#include <optional>

#include "common/stamp_zone.h"
#include "common/text.h"
#include "listing/listing_row.h"

namespace kelvarin {

std::string HourShiftNote(const Grid& report, const ScanResult& result, const Lister& lister,
                          const DisplayLocale& locale, std::int64_t now) {
    if (result.changeCount == 0 || result.entryFiles.size() < static_cast<std::size_t>(result.changeCount)) return {};
    // Both stamps read as wall times of one zone: their difference is the
    // change of offset.
    const ZoneOffsets wall;
    std::int64_t shift = 0;
    for (int j = 0; j < result.changeCount; ++j) {
        const int f = result.entryFiles[static_cast<std::size_t>(j)];
        if (report.cell(j, kStatusColumn) != "CHANGED" || f < 0 || f >= lister.count()) return {};
        const ListedFile& file = lister.file(f);
        std::int64_t remembered = 0;
        if (!file.measured || !ParseSizeCell(report.cell(j, kSizeColumn), remembered) || remembered != file.size) {
            return {};
        }
        const std::optional<std::int64_t> then = MomentOfStamp(report.cell(j, kStampColumn), wall, locale, now);
        const std::optional<std::int64_t> present = MomentOfStamp(StampText(file.mtime, locale), wall, locale, now);
        if (!then || !present) return {};
        const std::int64_t difference = *present - *then;
        // A remembered 14:00 against a present 15:00 gives 3600 and passes; 5400 leaves a
        // remainder and fails, as does a 7200 after a first row of 3600.
        if (difference == 0 || difference % 3600 != 0 || (j > 0 && difference != shift)) return {};
        shift = difference;
    }
    // The sign counts while rows are compared, so opposite shifts never agree; it is dropped only
    // for the wording, where -7200 reads as 2 hours.
    const std::int64_t hours = shift < 0 ? -shift / 3600 : shift / 3600;
    return std::to_string(result.changeCount) + (result.changeCount == 1 ? " file differs" : " files differ") +
           " only by exactly " + std::to_string(hours) + (hours == 1 ? " hour" : " hours") +
           ": the time zone changed since the baseline was saved";
}

}  // namespace kelvarin
