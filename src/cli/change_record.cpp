#include "cli/change_record.h"

#include <map>
#include <string_view>
#include <unordered_map>
#include <utility>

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
    return file.openName().empty() ? ShownNameOf(file.realName) : file.openName();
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

namespace {

// The values of the records of one report. Files share few distinct times
// (a package is installed at once) and rows few stamp texts, so each time is
// turned into its texts once: rendering one takes the time zone's rules.
class RecordValues {
  public:
    explicit RecordValues(const DisplayLocale& locale) : locale_(locale) {}

    FileValues stored(std::string_view sizeCell, std::string_view stampCell) {
        FileValues values = StoredValues(sizeCell, std::string_view(), locale_);
        values.stamp = TrimRight(stampCell);
        auto known = storedTimes_.find(stampCell);
        if (known == storedTimes_.end()) {
            known = storedTimes_.emplace(std::string(stampCell), StoredTime(stampCell, locale_)).first;
        }
        values.time = known->second;
        return values;
    }

    FileValues present(bool measured, std::int64_t size, std::int64_t mtime) {
        FileValues values;
        if (!measured) return values;
        values.size = size;
        values.sizeField = std::to_string(size);
        auto known = presentTimes_.find(mtime);
        if (known == presentTimes_.end()) {
            known = presentTimes_.emplace(mtime, std::make_pair(IsoTime(ToLocalTime(mtime)), StampText(mtime, locale_)))
                        .first;
        }
        values.time = known->second.first;
        values.stamp = known->second.second;
        return values;
    }

  private:
    const DisplayLocale& locale_;
    std::map<std::string, std::string, std::less<>> storedTimes_;
    std::unordered_map<std::int64_t, std::pair<std::string, std::string>> presentTimes_;
};

}  // namespace

void ForEachChangeRecord(const Grid& report, const ScanResult& result, const Lister& lister,
                         const DisplayLocale& locale, const std::function<void(const ChangeRecord&)>& take) {
    RecordValues values(locale);
    for (int r = 0; r < result.changeCount; ++r) {
        ChangeRecord record;
        const std::string& status = report.cell(r, kStatusColumn);
        const int file =
            r < static_cast<int>(result.entryFiles.size()) ? result.entryFiles[static_cast<std::size_t>(r)] : -1;
        if (status == "NEW") {
            record.status = "NEW";
            const ListedFile& listed = lister.file(file);
            record.name = ShownName(listed);
            record.now = values.present(listed.measured, listed.size, listed.mtime);
            take(record);
            continue;
        }
        record.status = status == "MISSING" ? "MISSING" : "CHANGED";
        const std::string_view stored = TrimRight(report.cell(r, kNameColumn));
        record.storedName = ShownNameOf(stored);
        record.old = values.stored(report.cell(r, kSizeColumn), report.cell(r, kStampColumn));
        if (record.status == "CHANGED") {
            if (file >= 0) {
                const ListedFile& listed = lister.file(file);
                record.name = ShownName(listed);
                record.now = values.present(listed.measured, listed.size, listed.mtime);
            } else {
                // Found by its stored spelling, outside the listing.
                record.name = *record.storedName;
                const FileStatus present = StatFile(JoinPath(lister.path(), stored));
                record.now = values.present(present.measured, present.size, present.mtime);
            }
        } else {
            record.name = *record.storedName;
        }
        take(record);
    }
}

std::vector<ChangeRecord> ChangeRecords(const Grid& report, const ScanResult& result, const Lister& lister,
                                        const DisplayLocale& locale) {
    std::vector<ChangeRecord> records;
    records.reserve(static_cast<std::size_t>(result.changeCount));
    ForEachChangeRecord(report, result, lister, locale,
                        [&records](const ChangeRecord& record) { records.push_back(record); });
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
