#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/skip_and_continue.h"

namespace kelvarin {

// Reaching a cell or column outside the grid fails with this; the
// skip-and-continue routines catch it.
class GridError : public StepFailure {
  public:
    using StepFailure::StepFailure;
};

// A rectangle of text cells, as the windows' grids offer it. Cells return their text exactly as written, blanks
// included; a cell never written reads empty. Counts are plain ints.
class Grid {
  public:
    explicit Grid(int columns);

    int rows() const { return rows_; }
    // A smaller count drops the last rows, a larger one adds empty rows.
    void setRows(int rows);
    // The same as setRows(0) then setRows(rows), but the cells keep their
    // storage, so that the text written next needs no allocation.
    void refill(int rows);
    int columns() const { return columns_; }

    // Direct cell access for the program's own loops; out of range throws.
    const std::string& cell(int row, int col) const;
    void setCell(int row, int col, std::string text);
    // The same, copying into the cell's own storage: refilling a grid this
    // way allocates nothing once its cells are large enough.
    void assignCell(int row, int col, std::string_view text);

    // The storage of one row's cells, for loops that write many cells in
    // place, from several threads if each keeps to its own rows. Views are
    // not told: call cellsWritten() once the writing is done.
    std::string* rowCells(int row);
    void cellsWritten() { changed(Change::Cells); }

    // The rows after it move up by one and the row count drops by one.
    void removeRow(int row);

    int columnWidth(int col) const;
    void setColumnWidth(int col, int twips);

    // First row of the user's current selection, or -1.
    int selectionRow() const { return selectionRow_; }
    void setSelectionRow(int row) { selectionRow_ = row; }

    // Views listen here. Changes inside an update batch are announced once,
    // when the outermost batch ends.
    enum class Change { Structure, Cells };
    void setListener(std::function<void(Change)> listener) { listener_ = std::move(listener); }
    void beginUpdate() { ++batchDepth_; }
    void endUpdate();

  private:
    void checkCell(int row, int col) const;
    void changed(Change change);

    int columns_;
    int rows_ = 0;
    int selectionRow_ = -1;
    std::vector<std::string> cells_;  // row-major
    std::vector<int> widths_;
    std::function<void(Change)> listener_;
    int batchDepth_ = 0;
    bool pendingStructure_ = false;
    bool pendingCells_ = false;
};

// Holds a grid's update batch open for one scope.
class GridUpdate {
  public:
    explicit GridUpdate(Grid& grid) : grid_(grid) { grid_.beginUpdate(); }
    ~GridUpdate() { grid_.endUpdate(); }
    GridUpdate(const GridUpdate&) = delete;
    GridUpdate& operator=(const GridUpdate&) = delete;

  private:
    Grid& grid_;
};

}  // namespace kelvarin
