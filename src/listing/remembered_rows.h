#pragma once

#include <string_view>

#include "platform/grid.h"
#include "store/baseline_store.h"

namespace kelvarin {

// The rows a scan compares with the directory: the listing grid's first
// `compared` rows (its later rows only answer for files of their names), or
// the records of a baseline store read for the scan, fields whole as a load
// would write them into the grid. The store's records stay in place while
// the scan runs.
class RememberedRows {
  public:
    RememberedRows(const Grid& listing, int compared);
    explicit RememberedRows(const BaselineStore& store);

    int compared() const { return compared_; }
    int rows() const { return rows_; }
    // Cells of a row as the listing would hold them: name, size, gap, stamp.
    std::string_view cell(int row, int column) const;

  private:
    const Grid* grid_ = nullptr;
    const BaselineStore* store_ = nullptr;
    int compared_ = 0;
    int rows_ = 0;
};

}  // namespace kelvarin
