#pragma once

#include <QTableView>

#include "platform/grid.h"

namespace kelvarin::ui {

class GridModel;

// The grid control of the windows: a core Grid in Courier New 8.25, no
// header rows or columns, column widths in twips from the Grid. A
// double-click on a row or Alt+Enter activates it (Enter alone is the
// window's default button), and Ctrl+C is left to the window's Copy.
class GridView : public QTableView {
    Q_OBJECT
  public:
    explicit GridView(Grid& grid, QWidget* parent = nullptr);

    Grid& grid() { return grid_; }
    GridModel* gridModel() const { return model_; }
    // Re-reads the column widths from the Grid.
    void applyColumnWidths();
    // Sizes the rows so that `rows` of them fill the grid's present height.
    void fitRows(int rows);
    // Activates the selection's first row (else the current one).
    void activateSelection();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    // The horizontal scroll bar only where a column's text is cut: the room
    // the vertical bar takes may come out of the last column's blank end.
    void updateGeometries() override;

  signals:
    // The first row of the selection, after the Grid's selection row is set.
    void rowActivated(int row);

  private:
    // The pixels at the right end of the last column that no text reaches,
    // -1 until measured again after a change of the grid.
    int lastColumnSpare();

    Grid& grid_;
    GridModel* model_;
    int lastColumnSpare_ = -1;
};

}  // namespace kelvarin::ui
