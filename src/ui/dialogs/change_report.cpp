#include "ui/dialogs/change_report.h"

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>

#include "listing/listing_row.h"
#include "listing/scan.h"
#include "output/clipboard_copy.h"
#include "output/print_command.h"
#include "ui/dialogs/dialog_frame.h"
#include "ui/dialogs/properties_dialog.h"
#include "ui/widgets/grid_view.h"
#include "ui/widgets/layout_controls.h"
#include "ui/widgets/message_boxes.h"
#include "ui/widgets/twips.h"
#include "ui/widgets/window_placement.h"

namespace kelvarin::ui {

namespace {

constexpr int kMenuHeightTwips = 300;

// The headings sit below the report's own menu bar.
void Heading(QWidget* parent, const char* name, const QString& text, int left, int top) {
    FittedLabel(parent, name, text, left, top + kMenuHeightTwips);
}

}  // namespace

Form2::Form2(Grid& report, Session& session, QWidget* parent) : QDialog(parent), report_(report), session_(session) {
    // The controls sit below a menu bar of their own, as in the main window.
    SetUpFixedDialog(this, "Form2", kProgramTitle, 8610, 3705 + kMenuHeightTwips);
    setAttribute(Qt::WA_DeleteOnClose, false);

    auto* menus = new QMenuBar(this);
    menus->setFixedHeight(TwipsToPixelsY(kMenuHeightTwips));
    menus->setFixedWidth(TwipsToPixelsX(8610));
    QMenu* action = menus->addMenu(QStringLiteral("&Action"));
    action->setObjectName(QStringLiteral("mnuAction"));
    QAction* copy = action->addAction(QStringLiteral("&Copy"));
    copy->setObjectName(QStringLiteral("mnuActionItem0"));
    copy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
    connect(copy, &QAction::triggered, this, &Form2::copyReport);
    QAction* print = action->addAction(QStringLiteral("&Print"));
    print->setObjectName(QStringLiteral("mnuActionItem1"));
    print->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(print, &QAction::triggered, this, &Form2::printReport);
    addActions({copy, print});

    BorderedStrip(this, "Label1", 0, kMenuHeightTwips, 10000, 40);
    Heading(this, "Label2", QStringLiteral("File Name"), 600, 240);
    Heading(this, "Label3", QStringLiteral("Size"), 3780, 240);
    Heading(this, "Label4", QStringLiteral("Date"), 4560, 240);
    Heading(this, "Label5", QStringLiteral("Time"), 5760, 240);
    Heading(this, "Label6", QStringLiteral("Status"), 6960, 240);
    BorderedStrip(this, "Image1", 120, 480 + kMenuHeightTwips, 8355, 2395);

    for (int c = 0; c < kReportColumns; ++c) report_.setColumnWidth(c, kReportColumnWidths[c]);
    grid1_ = new GridView(report_, this);
    grid1_->setObjectName(QStringLiteral("Grid1"));
    PlaceInTwips(grid1_, 165, 510 + kMenuHeightTwips, 8295, 2335);
    // The report has at least ten rows, and all of them show without scrolling.
    grid1_->fitRows(kReportMinimumRows);
    connect(grid1_, &GridView::rowActivated, this, &Form2::rowActivated);

    command1_ = new QPushButton(QStringLiteral("OK"), this);
    command1_->setObjectName(QStringLiteral("Command1"));
    command1_->setDefault(true);
    PlaceInTwips(command1_, 3720, 3120 + kMenuHeightTwips, 1215, 375);
    connect(command1_, &QPushButton::clicked, this, &QDialog::accept);

    CenterOnScreen(this);
    PointAtButton(command1_);
}

void Form2::rowActivated(int row) {
    // A file that has gone has no properties to show.
    if (report_.cell(row, kStatusColumn) == "MISSING") {
        command1_->setFocus();
        return;
    }
    ShowPropertiesOf(session_, report_.cell(row, kNameColumn), this);
}

void Form2::copyReport() { output::CopyGrid(report_); }

// The header names the main listing's directory and summary, not the report's.
void Form2::printReport() { output::PrintGridCommand(this, report_, session_); }

}  // namespace kelvarin::ui
