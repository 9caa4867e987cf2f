#pragma once

#include <QAbstractTableModel>
#include <functional>
#include <string>

#include "platform/grid.h"

namespace kelvarin::ui {

// Shows a core Grid to a view without copying it: a 32,767-row listing costs
// no widget or item per cell.
class GridModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit GridModel(Grid& grid, QObject* parent = nullptr);
    ~GridModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    Grid& grid() { return grid_; }
    // A row's tooltip in the system's character set; empty for none.
    void setRowNote(std::function<std::string(int row)> note) { rowNote_ = std::move(note); }

  signals:
    void structureChanged();

  private:
    void gridChanged(Grid::Change change);

    Grid& grid_;
    int shownRows_ = 0;
    std::function<std::string(int row)> rowNote_;
};

}  // namespace kelvarin::ui
