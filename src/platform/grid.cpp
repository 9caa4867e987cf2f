/*
 * Keeps the grid's text in one row-major vector and reports edits to a single listener. Cell
 * access goes through one bounds check before the index is computed, and row changes keep the
 * vector at rows times columns. Edits end in one notifier, which calls the listener at once or,
 * inside an update batch, only records the kind of change for the end of the batch.
 */
#include "platform/grid.h"

#include <algorithm>
#include <string>

namespace kelvarin {

Grid::Grid(int columns) : columns_(columns), widths_(static_cast<std::size_t>(columns), 0) {}

void Grid::setRows(int rows) {
    if (rows < 0) throw GridError("negative row count");
    if (rows == rows_) return;
    // The column count is fixed at construction, so resizing at the end leaves the remaining cells
    // at their index: with 3 columns, cell 2,1 stays at 7.
    cells_.resize(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns_));
    rows_ = rows;
    if (selectionRow_ >= rows_) selectionRow_ = -1;
    changed(Change::Structure);
}

void Grid::refill(int rows) {
    if (rows < 0) throw GridError("negative row count");
    const std::size_t size = static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns_);
    // Clearing a string keeps its capacity in practice; cells past the new size are dropped by the
    // resize, so they are skipped.
    for (std::size_t i = 0; i < std::min(size, cells_.size()); ++i) cells_[i].clear();
    cells_.resize(size);
    // Step by step as setRows(0), then setRows(rows), would go.
    if (rows_ != 0) {
        // A listener called here sees no rows, although the vector already has its new size.
        rows_ = 0;
        if (selectionRow_ >= 0) selectionRow_ = -1;
        changed(Change::Structure);
    }
    if (rows != 0) {
        rows_ = rows;
        if (selectionRow_ >= rows_) selectionRow_ = -1;
        changed(Change::Structure);
    }
}

void Grid::checkCell(int row, int col) const {
    if (row < 0 || row >= rows_ || col < 0 || col >= columns_) {
        throw GridError("cell " + std::to_string(row) + "," + std::to_string(col) + " is outside the grid");
    }
}

const std::string& Grid::cell(int row, int col) const {
    checkCell(row, col);
    return cells_[static_cast<std::size_t>(row) * columns_ + col];
}

void Grid::setCell(int row, int col, std::string text) {
    checkCell(row, col);
    cells_[static_cast<std::size_t>(row) * columns_ + col] = std::move(text);
    changed(Change::Cells);
}

void Grid::assignCell(int row, int col, std::string_view text) {
    checkCell(row, col);
    cells_[static_cast<std::size_t>(row) * columns_ + col].assign(text);
    changed(Change::Cells);
}

// The pointer holds only until the rows are next resized, refilled or removed. A grid without
// columns throws here, as column 0 must exist.
std::string* Grid::rowCells(int row) {
    checkCell(row, 0);
    return &cells_[static_cast<std::size_t>(row) * columns_];
}

void Grid::removeRow(int row) {
    checkCell(row, 0);
    const auto first = cells_.begin() + static_cast<std::ptrdiff_t>(row) * columns_;
    cells_.erase(first, first + columns_);
    --rows_;
    if (selectionRow_ >= rows_) selectionRow_ = -1;
    changed(Change::Structure);
}

int Grid::columnWidth(int col) const {
    if (col < 0 || col >= columns_) throw GridError("column " + std::to_string(col) + " is outside the grid");
    return widths_[static_cast<std::size_t>(col)];
}

void Grid::setColumnWidth(int col, int twips) {
    if (col < 0 || col >= columns_) throw GridError("column " + std::to_string(col) + " is outside the grid");
    widths_[static_cast<std::size_t>(col)] = twips;
    changed(Change::Structure);
}

void Grid::endUpdate() {
    // An end without a matching begin is ignored.
    if (batchDepth_ > 0 && --batchDepth_ == 0) {
        const bool structure = pendingStructure_;
        const bool cells = pendingCells_;
        // Cleared before the listener runs, so a batch it opens itself starts with nothing
        // pending.
        pendingStructure_ = pendingCells_ = false;
        // Structure outranks cells: a batch with both gives one Structure notice.
        if (structure) changed(Change::Structure);
        else if (cells) changed(Change::Cells);
    }
}

void Grid::changed(Change change) {
    if (batchDepth_ > 0) {
        (change == Change::Structure ? pendingStructure_ : pendingCells_) = true;
        return;
    }
    if (listener_) listener_(change);
}

}  // namespace kelvarin
