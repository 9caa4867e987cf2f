#include "cli/change_record.h"

#include <ctime>
#include <map>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "cli/record_text.h"
#include "common/fetch_ahead.h"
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

namespace {

// The size fields of a stored size cell.
void FillStoredSize(FileValues& values, std::string_view sizeCell) {
    std::int64_t size = 0;
    if (ParseSizeCell(sizeCell, size)) {
        values.size = size;
        values.sizeField = std::to_string(size);
    } else {
        values.size.reset();
        values.sizeField.assign(TrimmedSizeCell(sizeCell));
    }
}

}  // namespace

FileValues StoredValues(std::string_view sizeCell, std::string_view stampCell, const DisplayLocale& locale,
                        std::int64_t now) {
    FileValues values;
    FillStoredSize(values, sizeCell);
    values.time = StoredTime(stampCell, locale, now);
    values.stamp = TrimRight(stampCell);
    return values;
}

namespace {

// The values of the records of one report. Files share few distinct times
// (a package is installed at once) and rows few stamp texts, so each time is
// turned into its texts once: rendering one takes the time zone's rules.
// Each call fills every field of `values`, whose texts keep their storage
// from one record to the next.
class RecordValues {
  public:
    RecordValues(const DisplayLocale& locale, std::int64_t now) : locale_(locale), now_(now) {}

    void stored(FileValues& values, std::string_view sizeCell, std::string_view stampCell) {
        FillStoredSize(values, sizeCell);
        values.stamp.assign(TrimRight(stampCell));
        auto known = storedTimes_.find(stampCell);
        if (known == storedTimes_.end()) {
            known = storedTimes_.emplace(std::string(stampCell), StoredTime(stampCell, locale_, now_)).first;
        }
        values.time = known->second;
    }

    void present(FileValues& values, bool measured, std::int64_t size, std::int64_t mtime) {
        if (!measured) {
            values = FileValues();
            return;
        }
        values.size = size;
        values.sizeField = std::to_string(size);
        auto known = presentTimes_.find(mtime);
        if (known == presentTimes_.end()) {
            known = presentTimes_.emplace(mtime, std::make_pair(IsoTime(ToLocalTime(mtime)), StampText(mtime, locale_)))
                        .first;
        }
        values.time = known->second.first;
        values.stamp = known->second.second;
    }

  private:
    const DisplayLocale& locale_;
    std::int64_t now_;
    std::map<std::string, std::string, std::less<>> storedTimes_;
    std::unordered_map<std::int64_t, std::pair<std::string, std::string>> presentTimes_;
};

FileValues& Refill(std::optional<FileValues>& values) {
    if (!values) values.emplace();
    return *values;
}

}  // namespace

void ForEachChangeRecord(const Grid& report, const ScanResult& result, const Lister& lister,
                         const DisplayLocale& locale, const std::function<void(const ChangeRecord&)>& take) {
    RecordValues values(locale, std::time(nullptr));
    const auto fileOf = [&result](int r) {
        return r < static_cast<int>(result.entryFiles.size()) ? result.entryFiles[static_cast<std::size_t>(r)] : -1;
    };
    // The files lie where they were measured, anywhere in memory: each is
    // fetched some records ahead, and its name's text once it is at hand.
    ChangeRecord record;                      // refilled for each entry
    std::optional<DirectoryLookUps> lookUps;  // as the scan looked rows up, opened at the first
    for (int r = 0; r < result.changeCount; ++r) {
        if (const int ahead = fileOf(r + static_cast<int>(kFetchFar)); ahead >= 0) {
            FetchAhead(lister.files()[static_cast<std::size_t>(ahead)]);
        }
        if (const int near = fileOf(r + static_cast<int>(kFetchNear)); near >= 0) {
            FetchAhead(lister.file(near).realName.data());
        }
        const std::string& status = report.cell(r, kStatusColumn);
        const int file = fileOf(r);
        if (status == "NEW") {
            record.status = "NEW";
            const ListedFile& listed = lister.file(file);
            record.name = ShownName(listed);
            record.storedName.reset();
            record.old.reset();
            values.present(Refill(record.now), listed.measured, listed.size, listed.mtime);
            take(record);
            continue;
        }
        record.status = status == "MISSING" ? "MISSING" : "CHANGED";
        const std::string_view stored = TrimRight(report.cell(r, kNameColumn));
        record.storedName = ShownNameOf(stored);
        values.stored(Refill(record.old), report.cell(r, kSizeColumn), report.cell(r, kStampColumn));
        if (record.status == "CHANGED") {
            if (file >= 0) {
                const ListedFile& listed = lister.file(file);
                record.name = ShownName(listed);
                values.present(Refill(record.now), listed.measured, listed.size, listed.mtime);
            } else {
                // Found by its stored spelling, outside the listing.
                record.name = *record.storedName;
                if (!lookUps) lookUps.emplace(lister.path());
                const FileStatus present = lookUps->stat(stored);
                values.present(Refill(record.now), present.measured, present.size, present.mtime);
            }
        } else {
            record.name = *record.storedName;
            record.now.reset();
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
    const std::int64_t now = std::time(nullptr);
    for (int r = 0; r < listing.rows(); ++r) {
        ChangeRecord record;
        const std::string& name = listing.cell(r, kNameColumn);
        record.storedName = ShownNameOf(TrimRight(name));
        const int found = index.claim(name);
        record.name = found >= 0 ? ShownName(lister.file(found)) : *record.storedName;
        record.old = StoredValues(listing.cell(r, kSizeColumn), listing.cell(r, kStampColumn), locale, now);
        records.push_back(std::move(record));
    }
    return records;
}

}  // namespace kelvarin::cli
