#pragma once

#include <QDialog>

#include "flows/controller.h"
#include "platform/grid.h"

class QPushButton;

namespace kelvarin::ui {

class GridView;

// The change report: the scan's CHANGED, MISSING and NEW rows with their
// status, shown modally. Closing it destroys it; every scan makes a new one.
class Form2 : public QDialog {
    Q_OBJECT
  public:
    // `report` is the grid the scan wrote; the report shows it as it is. Its
    // rows, Copy and Print run through `controller`.
    Form2(Grid& report, flows::Controller& controller, QWidget* parent);

    GridView* reportView() const { return reportGrid_; }

  public slots:
    void copyReport();
    void printReport();
    // Takes the selected rows' changes into the baseline; the report then
    // shows the changes that remain.
    void acceptSelected();

  private:
    void rowActivated(int row);

    Grid& report_;
    flows::Controller& controller_;
    GridView* reportGrid_ = nullptr;
    QPushButton* okButton_ = nullptr;
};

}  // namespace kelvarin::ui
