#include "listing/listing_operations.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <system_error>
#include <thread>

#include "common/fetch_ahead.h"
#include "common/skip_and_continue.h"
#include "common/stamp_fields.h"
#include "common/text.h"
#include "listing/listing_row.h"
#include "listing/stamp_cache.h"
#include "platform/name_case.h"
#include "store/baseline_history.h"

namespace kelvarin {

namespace {

// From this many files on, the rows are written on a few threads, each its
// own run of rows: the writing mostly waits for memory, and waits overlap.
constexpr int kFillAsideFrom = 4000;
constexpr unsigned kMaxFillThreads = 4;

// Writes rows [begin, end) in place, into the cells' own storage.
void FillRows(Grid& grid, const Lister& lister, const DisplayLocale& locale,
              const std::vector<const std::string*>* stamps, int begin, int end) {
    StampCache rendered(locale);
    // The files lie where they were measured, not in listing order.
    constexpr int kAhead = static_cast<int>(kFetchNear);
    for (int i = begin; i < end; ++i) {
        if (i + kAhead < end) FetchAhead(lister.files()[static_cast<std::size_t>(i + kAhead)]);
        const ListedFile& file = lister.file(i);
        std::string* cells = grid.rowCells(i);
        cells[kNameColumn].assign(file.realName);
        UpperNameInPlace(cells[kNameColumn]);
        if (!file.measured) continue;
        cells[kSizeColumn] = PadSize(file.size);
        const std::string* cached = stamps != nullptr && static_cast<std::size_t>(i) < stamps->size()
                                        ? (*stamps)[static_cast<std::size_t>(i)]
                                        : nullptr;
        cells[kStampColumn].assign(cached != nullptr ? *cached : rendered.text(file.mtime));
    }
}

std::string DamageWarning(const BaselineStore& store, const std::string& path) {
    if (!store.damaged()) return {};
    const int n = store.count();
    return "The baseline file " + path + " is damaged: " + store.damage() + ". " + std::to_string(n) +
           (n == 1 ? " entry was" : " entries were") + " read; nothing is written to it until you save.";
}

}  // namespace

double FillFromDirectory(Grid& grid, const Lister& lister, const DisplayLocale& locale,
                         const std::vector<const std::string*>* stamps) {
    GridUpdate batch(grid);
    // A fresh grid: cells of an earlier listing must not survive in rows whose
    // file cannot be measured.
    const int count = lister.count();
    grid.refill(count);
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const int parts = count >= kFillAsideFrom ? static_cast<int>(std::min(kMaxFillThreads, cores)) : 1;
    const auto bound = [&](int part) { return static_cast<int>(static_cast<long long>(count) * part / parts); };
    std::vector<std::thread> writers;
    std::vector<std::exception_ptr> failures(static_cast<std::size_t>(parts));
    const auto fillPart = [&](int part) noexcept {
        try {
            FillRows(grid, lister, locale, stamps, bound(part), bound(part + 1));
        } catch (...) {
            // Whatever it is, it fails the fill: thrown once every part ended.
            failures[static_cast<std::size_t>(part)] = std::current_exception();
        }
    };
    for (int part = 1; part < parts; ++part) {
        try {
            writers.emplace_back(fillPart, part);
        } catch (const std::system_error&) {
            fillPart(part);
        }
    }
    fillPart(0);
    for (std::thread& t : writers) t.join();
    for (const std::exception_ptr& failure : failures) {
        if (failure) std::rethrow_exception(failure);
    }
    if (count > 0) grid.cellsWritten();
    // Summed in listing order, on this thread.
    double total = 0;
    for (const ListedFile* file : lister.files()) {
        if (file->measured) total += static_cast<double>(file->size);
    }
    return total;
}

LoadResult LoadFromBaseline(Grid& grid, BaselineStore& store, const std::string& path) {
    LoadResult result;
    GridUpdate batch(grid);
    result.status = store.OpenForReading(path);
    if (!result.status) {
        grid.setRows(0);
        return result;
    }
    const int n = store.count();
    grid.refill(n);
    // The sizes are summed as the cells are written, in row order: the sum
    // over the grid's size cells, without a second pass over them.
    double total = 0;
    for (int k = 1; k <= n; ++k) {
        const BaselineStore::EntryView entry = store.ViewEntry(k);
        std::string* cells = grid.rowCells(k - 1);
        cells[kNameColumn].assign(entry.fileName);
        cells[kSizeColumn].assign(entry.sizeText);
        cells[kStampColumn].assign(entry.stampText);
        total += static_cast<double>(LeadingNumber(entry.sizeText));
    }
    if (n > 0) grid.cellsWritten();
    result.damage = DamageWarning(store, path);
    result.status = store.CloseStore();
    result.totalBytes = total;
    return result;
}

LoadResult ReadBaselineRecords(BaselineStore& store, const std::string& path) {
    LoadResult result;
    result.status = store.OpenForReading(path);
    if (!result.status) return result;
    result.damage = DamageWarning(store, path);
    result.status = store.CloseKeepingRecords();
    return result;
}

Status SaveBaseline(const Grid& grid, BaselineStore& store, const std::string& path, const DisplayLocale& locale,
                    const std::string& header, SaveMode mode) {
    // A row without a size or a time is a file that could not be measured:
    // saved, it would read CHANGED forever after, and it would replace what
    // the old baseline knew of that file.
    for (int row = 0; row < grid.rows(); ++row) {
        if (TrimRight(grid.cell(row, kSizeColumn)).empty() || TrimRight(grid.cell(row, kStampColumn)).empty()) {
            return Status::Failure("The baseline file " + path +
                                   " was not saved: " + std::string(TrimRight(grid.cell(row, kNameColumn))) +
                                   " could not be measured, so it has no size or time. " + UnsavedNote(path));
        }
    }
    const Status status = WriteBaselineKeepingHistory(
        path, grid.rows(),
        [&grid, &locale](int row) {
            return BaselineEntry::FromCells(grid.cell(row, kNameColumn), grid.cell(row, kSizeColumn),
                                            StoredStamp(grid.cell(row, kStampColumn), locale));
        },
        header, mode);
    if (status) store.setCount(grid.rows());
    return status;
}

void RestampRows(Grid& grid, const ZoneOffsets& saved, const DisplayLocale& locale, std::int64_t now) {
    GridUpdate batch(grid);
    for (int row = 0; row < grid.rows(); ++row) {
        std::optional<std::string> moved = RestampedFrom(grid.cell(row, kStampColumn), saved, locale, now);
        if (moved) grid.setCell(row, kStampColumn, std::move(*moved));
    }
}

}  // namespace kelvarin
