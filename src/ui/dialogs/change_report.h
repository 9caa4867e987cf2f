#pragma once

#include <QDialog>

#include "listing/session.h"
#include "platform/grid.h"

class QPushButton;

namespace kelvarin::ui {

class GridView;

// The change report: the scan's CHANGED, MISSING and NEW rows with their
// status, shown modally. Closing it destroys it; every scan makes a new one.
class Form2 : public QDialog {
    Q_OBJECT
  public:
    // `report` is the grid the scan wrote; the report shows it as it is.
    Form2(Grid& report, Session& session, QWidget* parent);

    GridView* reportView() const { return grid1_; }

  public slots:
    void copyReport();
    void printReport();

  private:
    void rowActivated(int row);

    Grid& report_;
    Session& session_;
    GridView* grid1_ = nullptr;
    QPushButton* command1_ = nullptr;
};

}  // namespace kelvarin::ui
