/*
 * Serves a Grid's cells to a Qt view straight from the grid, converting system bytes to text on
 * each request. The grid reports changes through the listener set here, and gridChanged passes
 * them on as a model reset or a data change. shownRows_ is the row count last announced to the
 * view; when the grid's differs, a reset follows.
 */
#include "ui/widgets/grid_model.h"

#include "ui/widgets/message_boxes.h"

namespace kelvarin::ui {

GridModel::GridModel(Grid& grid, QObject* parent) : QAbstractTableModel(parent), grid_(grid) {
    shownRows_ = grid_.rows();
    grid_.setListener([this](Grid::Change change) { gridChanged(change); });
}

// The listener captures this model, so it is removed before the model goes; the grid must outlive
// the model.
GridModel::~GridModel() { grid_.setListener(nullptr); }

int GridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : shownRows_; }

int GridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : grid_.columns(); }

QVariant GridModel::data(const QModelIndex& index, int role) const {
    // Checked against the grid, not shownRows_: a grid cut from 10 rows to 4 may be asked for row
    // 7 before the reset is done.
    if (!index.isValid() || index.row() >= grid_.rows()) return {};
    if (role == Qt::ToolTipRole && rowNote_) {
        const std::string note = rowNote_(index.row());
        return note.empty() ? QVariant() : QVariant(FromSystemText(note));
    }
    if (role != Qt::DisplayRole) return {};
    return FromSystemText(grid_.cell(index.row(), index.column()));
}

void GridModel::gridChanged(Grid::Change change) {
    if (change == Grid::Change::Structure || shownRows_ != grid_.rows()) {
        // The grid has already changed; a reset is the only honest signal.
        beginResetModel();
        shownRows_ = grid_.rows();
        endResetModel();
        emit structureChanged();
    } else if (shownRows_ > 0) {
        emit dataChanged(index(0, 0), index(shownRows_ - 1, grid_.columns() - 1));
    }
}

}  // namespace kelvarin::ui
