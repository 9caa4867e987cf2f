/*
 * Serves a scan's remembered rows cell by cell from either a grid or a baseline store; the
 * constructor used decides which, and fixes the row counts.
 */
#include "listing/remembered_rows.h"

#include <algorithm>

#include "listing/listing_row.h"

namespace kelvarin {

// Asking for 12 compared rows of a 10-row grid gives 10.
RememberedRows::RememberedRows(const Grid& listing, int compared)
    : grid_(&listing), compared_(std::min(compared, listing.rows())), rows_(listing.rows()) {}

RememberedRows::RememberedRows(const BaselineStore& store)
    : store_(&store), compared_(store.count()), rows_(store.count()) {}

std::string_view RememberedRows::cell(int row, int column) const {
    if (grid_ != nullptr) return grid_->cell(row, column);
    // Rows count from 0, store entries from 1: row 0 reads entry 1.
    const BaselineStore::EntryView entry = store_->ViewEntry(row + 1);
    switch (column) {
        case kNameColumn:
            return entry.fileName;
        case kSizeColumn:
            return entry.sizeText;
        case kStampColumn:
            return entry.stampText;
        default:
            return {};
    }
}

}  // namespace kelvarin
