/*
 * Takes changes from a scan's report into the baseline in three steps: a report row is turned into
 * an AcceptedChange, the changes are merged into the stored entries and the file rewritten, and
 * the row is dropped from the report. The row number ties the grid to the scan result, so a change
 * must be read before any removal shifts the rows.
 */
#include "listing/accept.h"

#include <algorithm>

#include "common/path_join.h"
#include "common/stamp_fields.h"
#include "common/text.h"
#include "listing/listing_row.h"
#include "platform/file_status.h"
#include "platform/name_case.h"
#include "store/baseline_history.h"
#include "store/baseline_store.h"

namespace kelvarin {

namespace {

std::string NamePhrase(std::string_view nameCell) { return std::string(TrimRight(nameCell)); }

}  // namespace

// For a MISSING row only the status and remembered name are filled in; `present` keeps its
// default.
Status AcceptedChangeOf(const Grid& report, int row, const ScanResult& result, const Lister& lister,
                        const DisplayLocale& locale, AcceptedChange& change) {
    change = AcceptedChange();
    change.status = report.cell(row, kStatusColumn);
    if (change.status == "NEW") {
        // A NEW row holds the file's present cells.
        change.present = BaselineEntry::FromCells(report.cell(row, kNameColumn), report.cell(row, kSizeColumn),
                                                  StoredStamp(report.cell(row, kStampColumn), locale));
        return Status::Ok();
    }
    change.rememberedName = report.cell(row, kNameColumn);
    if (change.status != "CHANGED") return Status::Ok();
    // The row may have no listed file, either because entryFiles is shorter than the report or
    // because it holds a negative index; both lead to the lookup by name below.
    const int file = row < static_cast<int>(result.entryFiles.size()) ? result.entryFiles[static_cast<std::size_t>(row)]
                                                                       : -1;
    FileStatus present;
    std::string name;
    if (file >= 0) {
        // Size and time come from the listing, not from a new look at the disk, so the state
        // accepted is the one the listing holds.
        const ListedFile& listed = lister.file(file);
        present.measured = listed.measured;
        present.size = listed.size;
        present.mtime = listed.mtime;
        name = ToUpperName(listed.realName);
    } else {
        // Found by the remembered spelling, outside the listing.
        name = NamePhrase(change.rememberedName);
        present = StatFile(JoinPath(lister.path(), name));
    }
    if (!present.measured) {
        return Status::Failure(NamePhrase(change.rememberedName) +
                               " could not be measured, so its present state cannot be accepted.");
    }
    // Goes through the same padded size and stored stamp forms as report cells do, so the entry
    // has the form of a NEW row's.
    change.present =
        BaselineEntry::FromCells(name, PadSize(present.size), StoredStamp(StampText(present.mtime, locale), locale));
    return Status::Ok();
}

Status AcceptChanges(const std::string& path, const std::vector<AcceptedChange>& changes) {
    BaselineStore store;
    Status status = store.OpenForReading(path);
    if (!status) return status;
    if (store.damaged()) {
        const std::string damage = store.damage();
        store.CloseStore();
        return Status::Failure("The baseline file " + path + " is damaged: " + damage +
                               "; nothing was accepted into it.");
    }
    std::vector<BaselineEntry> entries;
    entries.reserve(static_cast<std::size_t>(store.count()) + changes.size());
    // Marks changes already matched, so one change touches one entry. With two entries of the same
    // name and two changes for it, the first change takes the first entry and the second the next.
    std::vector<bool> used(changes.size(), false);
    for (int k = 1; k <= store.count(); ++k) {
        BaselineEntry entry = store.GetEntry(k);
        bool removed = false;
        for (std::size_t c = 0; c < changes.size(); ++c) {
            const AcceptedChange& change = changes[c];
            // The remembered name is fitted to the field width first, because the comparison
            // covers the whole stored field.
            if (used[c] || change.status == "NEW" ||
                FitField(change.rememberedName, kFileNameWidth) != entry.fileName) {
                continue;
            }
            used[c] = true;
            if (change.status == "MISSING") removed = true;
            else entry = change.present;
            break;
        }
        if (!removed) entries.push_back(std::move(entry));
    }
    // What record 1 says of the stamps and the directory stays true.
    const std::string header = store.headerBytes();
    // The header is copied out and the store closed before the same path is rewritten.
    status = store.CloseStore();
    if (!status) return status;
    // Every check comes before the write, so a failure leaves the file as it was. Entries A, B, C
    // with B MISSING, C CHANGED and D NEW become A, the new C, D.
    for (std::size_t c = 0; c < changes.size(); ++c) {
        if (changes[c].status == "NEW") {
            entries.push_back(changes[c].present);
        } else if (!used[c]) {
            return Status::Failure("The baseline file " + path + " no longer holds " +
                                   NamePhrase(changes[c].rememberedName) + "; nothing was accepted into it.");
        }
    }
    return WriteBaselineKeepingHistory(
        path, static_cast<int>(entries.size()), [&entries](int i) { return entries[static_cast<std::size_t>(i)]; },
        header);
}

// Later rows move up by one, so remove several from the bottom: after row 1 goes, the former row 3
// is row 2.
void RemoveReportEntry(Grid& report, ScanResult& result, int row) {
    GridUpdate batch(report);
    report.removeRow(row);
    if (row < static_cast<int>(result.entryFiles.size())) {
        result.entryFiles.erase(result.entryFiles.begin() + row);
    }
    --result.changeCount;
    // Padding rows are added after the count drops and are not part of changeCount.
    if (report.rows() < kReportMinimumRows) report.setRows(kReportMinimumRows);
}

}  // namespace kelvarin
