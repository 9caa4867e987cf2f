#include "ui/dialogs/change_report.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QMenuBar>
#include <QPushButton>

#include "layouts/change_report_layout.h"
#include "listing/scan.h"
#include "ui/dialogs/dialog_frame.h"
#include "ui/widgets/grid_model.h"
#include "ui/widgets/grid_view.h"
#include "ui/widgets/layout_builder.h"
#include "ui/widgets/twips.h"
#include "ui/widgets/window_placement.h"

namespace kelvarin::ui {

namespace {

// A dialog's menu bar takes room in its client area: the controls sit below it.
constexpr int kMenuHeightTwips = 300;

}  // namespace

Form2::Form2(Grid& report, flows::Controller& controller, QWidget* parent)
    : QDialog(parent), report_(report), controller_(controller) {
    const layouts::Window& layout = layouts::kForm2;
    SetUpFixedDialog(this, layout, kMenuHeightTwips);
    setAttribute(Qt::WA_DeleteOnClose, false);

    auto* menus = new QMenuBar(this);
    menus->setFixedHeight(TwipsToPixelsY(kMenuHeightTwips));
    menus->setFixedWidth(TwipsToPixelsX(layout.width));
    BuildMenus(menus, layout.menus, [this](layouts::Command command) {
        if (command == layouts::Command::Copy) copyReport();
        if (command == layouts::Command::Print) printReport();
        if (command == layouts::Command::AcceptSelected) acceptSelected();
    });
    // The shortcuts work wherever the focus is in the report.
    addActions(findChild<QMenu*>(QStringLiteral("mnuAction"))->actions());

    SetReportColumnWidths(report_);
    BuildControls(
        this, layout,
        [this](QWidget* parent) {
            reportGrid_ = new GridView(report_, parent);
            return reportGrid_;
        },
        kMenuHeightTwips);
    // The report has at least ten rows, and all of them show without scrolling.
    reportGrid_->fitRows(kReportMinimumRows);
    // Several rows may be chosen for Accept Selected.
    reportGrid_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    reportGrid_->gridModel()->setRowNote([this](int row) { return controller_.reportRowNote(report_, row); });
    connect(reportGrid_, &GridView::rowActivated, this, &Form2::rowActivated);
    okButton_ = findChild<QPushButton*>(QStringLiteral("Command1"));
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);

    CenterOnScreen(this);
    PointAtButton(okButton_);
}

void Form2::rowActivated(int row) {
    if (controller_.openReportRow(report_, row) == flows::RowOpening::MissingFile) okButton_->setFocus();
}

void Form2::copyReport() { controller_.copy(report_); }

void Form2::acceptSelected() {
    std::vector<int> rows;
    for (const QModelIndex& index : reportGrid_->selectionModel()->selectedRows()) rows.push_back(index.row());
    controller_.acceptReportRows(report_, rows);
    reportGrid_->clearSelection();
}

// The header names the main listing's directory and summary, not the report's.
void Form2::printReport() { controller_.print(report_); }

}  // namespace kelvarin::ui
