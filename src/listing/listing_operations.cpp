#include "listing/listing_operations.h"

#include "common/skip_and_continue.h"
#include "common/text.h"
#include "listing/listing_row.h"
#include "listing/stamp_cache.h"
#include "store/baseline_writer.h"

namespace kelvarin {

double FillFromDirectory(Grid& grid, const Lister& lister, const DisplayLocale& locale,
                         const std::vector<const std::string*>* stamps) {
    GridUpdate batch(grid);
    // A fresh grid: cells of an earlier listing must not survive in rows whose
    // file cannot be measured.
    grid.refill(lister.count());
    StampCache rendered(locale);
    std::string name;  // reused
    double total = 0;
    for (int i = 0; i < lister.count(); ++i) {
        const ListedFile& file = lister.file(i);
        name.assign(file.realName);
        UpperAsciiInPlace(name);
        grid.assignCell(i, kNameColumn, name);
        if (!file.measured) continue;
        grid.assignCell(i, kSizeColumn, PadSize(file.size));
        const std::string* cached = stamps != nullptr && static_cast<std::size_t>(i) < stamps->size()
                                        ? (*stamps)[static_cast<std::size_t>(i)]
                                        : nullptr;
        grid.assignCell(i, kStampColumn, cached != nullptr ? *cached : rendered.text(file.mtime));
        total += static_cast<double>(file.size);
    }
    return total;
}

double SizeTotal(const Grid& grid) {
    double total = 0;
    for (int r = 0; r < grid.rows(); ++r) total += static_cast<double>(LeadingNumber(grid.cell(r, kSizeColumn)));
    return total;
}

LoadResult LoadFromBaseline(Grid& grid, BaselineStore& store, const std::string& path) {
    LoadResult result;
    GridUpdate batch(grid);
    result.status = store.OpenStore(path);
    if (!result.status) {
        grid.setRows(0);
        return result;
    }
    const int n = store.count();
    grid.refill(n);
    for (int k = 1; k <= n; ++k) {
        const BaselineStore::EntryView entry = store.ViewEntry(k);
        grid.assignCell(k - 1, kNameColumn, entry.fileName);
        grid.assignCell(k - 1, kSizeColumn, entry.sizeText);
        grid.assignCell(k - 1, kStampColumn, entry.stampText);
    }
    if (store.damaged()) {
        result.damage = "The baseline file " + path + " is damaged: " + store.damage() + ". " +
                        std::to_string(n) + (n == 1 ? " entry was" : " entries were") +
                        " read; nothing is written to it until you save.";
    }
    result.status = store.CloseStore();
    result.totalBytes = SizeTotal(grid);
    return result;
}

Status SaveBaseline(const Grid& grid, BaselineStore& store, const std::string& path) {
    const Status status = WriteBaselineFile(path, grid.rows(), [&grid](int row) {
        return BaselineEntry::FromCells(grid.cell(row, kNameColumn), grid.cell(row, kSizeColumn),
                                        grid.cell(row, kStampColumn));
    });
    if (status) store.setCount(grid.rows());
    return status;
}

}  // namespace kelvarin
