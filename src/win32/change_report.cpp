#include "win32/change_report.h"

#include "layouts/change_report_layout.h"
#include "listing/scan.h"

namespace kelvarin::win32 {

namespace {

// The column widths are set before the view is made from them.
Grid& WithReportWidths(Grid& report) {
    SetReportColumnWidths(report);
    return report;
}

}  // namespace

Form2::Form2(Grid& report, flows::Controller& controller, HWND owner)
    : LayoutWindow(layouts::kForm2, owner, &WithReportWidths(report)), report_(report), controller_(controller) {
    grid()->onActivate = [this](int row) {
        // A file that has gone has no properties: OK takes the focus.
        if (controller_.openReportRow(report_, row) == flows::RowOpening::MissingFile) SetFocus(control("Command1"));
    };
    // Several rows may be chosen for Accept Selected.
    grid()->allowManySelected();
    grid()->rowNote = [this](int row) { return controller_.reportRowNote(report_, row); };
}

void Form2::run() {
    centre();
    pointAt(control("Command1"));
    runModal();
}

void Form2::onMenu(layouts::Command command) {
    if (command == layouts::Command::Copy) controller_.copy(report_);
    // The header names the main listing's directory and summary, not the report's.
    if (command == layouts::Command::Print) controller_.print(report_);
    if (command == layouts::Command::AcceptSelected) {
        const std::vector<int> rows = grid()->selectedRows();
        controller_.acceptReportRows(report_, rows);
        // The rows that moved up are not the ones chosen.
        ListView_SetItemState(grid()->hwnd(), -1, 0, LVIS_SELECTED);
    }
}

}  // namespace kelvarin::win32
