#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/display_locale.h"
#include "listing/scan.h"
#include "platform/grid.h"
#include "platform/lister.h"

namespace kelvarin::cli {

// A file's size and time, remembered or present, in the forms the records
// give them.
struct FileValues {
    std::optional<std::int64_t> size;  // none: the stored cell holds no number, or the file could not be measured
    std::string sizeField;             // the record's field: decimal, or a stored cell as it is
    std::optional<std::string> time;   // YYYY-MM-DDTHH:MM:SS, or a stored text as it is; none: not measured
    std::string stamp;                 // the time as the listing shows it
};

// One change, or (with an empty status and only `old`) one stored entry.
struct ChangeRecord {
    std::string_view status;                // CHANGED, MISSING, NEW; empty for a stored entry
    std::string name;                       // as the directory spells it; a gone file's stored name
    std::optional<std::string> storedName;  // the baseline's name, trimmed; none for NEW
    std::optional<FileValues> old;          // the remembered values; none for NEW
    std::optional<FileValues> now;          // the present values; none for MISSING
    // The name of the NEW file a MISSING one was probably renamed to, and
    // of the MISSING file a NEW one probably was (JSON only).
    std::optional<std::string> renamedTo;
    std::optional<std::string> renamedFrom;
};

// `now`: the moment whose year a stored two-digit year is read against.
FileValues StoredValues(std::string_view sizeCell, std::string_view stampCell, const DisplayLocale& locale,
                        std::int64_t now);

// The scan's report entries, in report order, each with the file it names
// (the lister must still hold the scan's listing), given to `take` one at a
// time: a report of thousands is written as it is made, never held whole.
void ForEachChangeRecord(const Grid& report, const ScanResult& result, const Lister& lister,
                         const DisplayLocale& locale, const std::function<void(const ChangeRecord&)>& take);
// The same, all at once.
std::vector<ChangeRecord> ChangeRecords(const Grid& report, const ScanResult& result, const Lister& lister,
                                        const DisplayLocale& locale);

// The stored entries of a loaded listing. Each name is resolved against the
// directory as a scan resolves it: the first unclaimed file that answers to
// it, whose real name becomes the record's name.
std::vector<ChangeRecord> StoredRecords(const Grid& listing, const Lister& lister, const DisplayLocale& locale);

}  // namespace kelvarin::cli
