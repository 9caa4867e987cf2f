#include "cli/change_record.h"

#include "cli/record_text.h"
#include "common/path_join.h"
#include "common/text.h"
#include "listing/listing_row.h"
#include "listing/name_index.h"
#include "platform/file_status.h"
#include "platform/stored_names.h"

namespace kelvarin::cli {

namespace {

// Names as the user reads them: on Windows the real name in UTF-8, where the
// listing and the baseline hold the ANSI code page's bytes.
std::string ShownName(const ListedFile& file) {
    return file.openName.empty() ? ShownNameOf(file.realName) : file.openName;
}

}  // namespace

FileValues StoredValues(std::string_view sizeCell, std::string_view stampCell, const DisplayLocale& locale) {
    FileValues values;
    std::int64_t size = 0;
    if (ParseSizeCell(sizeCell, size)) {
        values.size = size;
        values.sizeField = std::to_string(size);
    } else {
        values.sizeField = TrimmedSizeCell(sizeCell);
    }
    values.time = StoredTime(stampCell, locale);
    values.stamp = TrimRight(stampCell);
    return values;
}

FileValues PresentValues(bool measured, std::int64_t size, std::int64_t mtime, const DisplayLocale& locale) {
    FileValues values;
    if (!measured) return values;
    values.size = size;
    values.sizeField = std::to_string(size);
    values.time = IsoTime(ToLocalTime(mtime));
    values.stamp = StampText(mtime, locale);
    return values;
}

std::vector<ChangeRecord> ChangeRecords(const Grid& report, const ScanResult& result, const Lister& lister,
                                        const DisplayLocale& locale) {
    std::vector<ChangeRecord> records;
    records.reserve(static_cast<std::size_t>(result.changeCount));
    for (int r = 0; r < result.changeCount; ++r) {
        ChangeRecord record;
        const std::string& status = report.cell(r, kStatusColumn);
        const int file =
            r < static_cast<int>(result.entryFiles.size()) ? result.entryFiles[static_cast<std::size_t>(r)] : -1;
        if (status == "NEW") {
            record.status = "NEW";
            const ListedFile& listed = lister.file(file);
            record.name = ShownName(listed);
            record.now = PresentValues(listed.measured, listed.size, listed.mtime, locale);
            records.push_back(std::move(record));
            continue;
        }
        record.status = status == "MISSING" ? "MISSING" : "CHANGED";
        const std::string_view stored = TrimRight(report.cell(r, kNameColumn));
        record.storedName = ShownNameOf(stored);
        record.old = StoredValues(report.cell(r, kSizeColumn), report.cell(r, kStampColumn), locale);
        if (record.status == "CHANGED") {
            if (file >= 0) {
                const ListedFile& listed = lister.file(file);
                record.name = ShownName(listed);
                record.now = PresentValues(listed.measured, listed.size, listed.mtime, locale);
            } else {
                // Found by its stored spelling, outside the listing.
                record.name = *record.storedName;
                const FileStatus present = StatFile(JoinPath(lister.path(), stored));
                record.now = PresentValues(present.measured, present.size, present.mtime, locale);
            }
        } else {
            record.name = *record.storedName;
        }
        records.push_back(std::move(record));
    }
    return records;
}

std::vector<ChangeRecord> StoredRecords(const Grid& listing, const Lister& lister, const DisplayLocale& locale) {
    std::vector<ChangeRecord> records;
    records.reserve(static_cast<std::size_t>(listing.rows()));
    NameIndex index(lister);
    for (int r = 0; r < listing.rows(); ++r) {
        ChangeRecord record;
        const std::string& name = listing.cell(r, kNameColumn);
        record.storedName = ShownNameOf(TrimRight(name));
        const NameIndex::Resolution found = index.claim(name);
        record.name = found.file >= 0 ? ShownName(lister.file(found.file)) : *record.storedName;
        record.old = StoredValues(listing.cell(r, kSizeColumn), listing.cell(r, kStampColumn), locale);
        records.push_back(std::move(record));
    }
    return records;
}

}  // namespace kelvarin::cli
