// Undo Save and the report's Accept Selected, through the Qt windows.
#include <QAction>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QtTest>
#include <cstdlib>
#include <ctime>

#include "common/text.h"
#include "ui/dialogs/change_report.h"
#include "ui/gui_fixture.h"
#include "ui/modal_answers.h"
#include "ui/widgets/grid_model.h"
#include "ui/widgets/grid_view.h"

using kelvarin::test::FindButton;
using kelvarin::test::GuiFixture;
using kelvarin::test::ModalAnswers;

namespace {

// Drives the main window and its report through real clicks and menu actions, and checks what
// undoing a save and accepting part of a report leave behind. RememberThenChange gives two of the
// tests the same starting point: a baseline of three files and a directory that has since changed
// in three ways. Clicking Command1 opens the report as a modal window and returns once it has
// closed, so a ModalAnswers answer has to be queued before the click. What an answer reads inside
// the report goes out through captured locals, which are compared after the click.
constexpr long kEvening = 1012345678;  // 2002-01-29T23:07:58 UTC

// A disabled action gives nullptr just like a missing one, so a test's null check covers both that
// the action exists and that it can be triggered.
QAction* FindAction(QWidget* window, const char* name) {
    QAction* action = window->findChild<QAction*>(QString::fromLatin1(name));
    if (action == nullptr || !action->isEnabled()) return nullptr;
    return action;
}

// Three remembered files, then three changes: GONE.SYS missing, GROWN.DLL
// changed, NEW.EXE new.
void RememberThenChange(GuiFixture& fx) {
    GuiFixture::writeFile(fx.windowsDir() + "/gone.sys", 40);
    GuiFixture::writeFile(fx.windowsDir() + "/grown.dll", 20);
    GuiFixture::writeFile(fx.windowsDir() + "/same.ini", 30);
    fx.openWindow().startUp();
    // Gives the baseline file a fixed modification time, which the undo question is later expected
    // to show. The file has to exist by now, and a later write to it would replace the time.
    const timespec times[2] = {{kEvening, 0}, {kEvening, 0}};
    utimensat(AT_FDCWD, fx.windowsBaseline().c_str(), times, 0);
    unlink((fx.windowsDir() + "/gone.sys").c_str());
    GuiFixture::writeFile(fx.windowsDir() + "/grown.dll", 21);
    GuiFixture::writeFile(fx.windowsDir() + "/new.exe", 4);
}

// Joins the trimmed first column and the fifth with a bar, as in "GONE.SYS|MISSING". A blank row
// becomes a lone "|", which is how the tests recognise the end of the changes.
QStringList ReportRows(const kelvarin::Grid& grid) {
    QStringList rows;
    for (int r = 0; r < grid.rows(); ++r) {
        rows << QString::fromStdString(std::string(kelvarin::TrimRight(grid.cell(r, 0))) + "|" + grid.cell(r, 4));
    }
    return rows;
}

}  // namespace

class UndoAcceptWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        // The question shows the saved time as local time, so the zone is pinned before a window
        // opens: 23:07:58 UTC then reads 11:07:58 PM on any machine. tzset makes the C library
        // take up the new value.
        setenv("TZ", "UTC", 1);
        tzset();
    }

    void undoSave_asksThenListsTheBaselineItReturnsTo() {
        GuiFixture fx;
        RememberThenChange(fx);
        kelvarin::ui::Form1& form = fx.openWindow();
        form.startUp();
        ModalAnswers answers;
        answers.accept();  // the report
        FindButton(&form, "Command1")->click();
        FindButton(&form, "Command3")->click();
        // GROWN.DLL, NEW.EXE and SAME.INI. The count is three after the undo as well, so the later
        // checks also look at a name and a size.
        QCOMPARE(form.session().listing().rows(), 3);

        answers.press(QMessageBox::Yes);
        QAction* undo = FindAction(&form, "mnuActionUndoSave");
        QVERIFY(undo != nullptr);
        undo->trigger();
        QVERIFY(answers.allAnswered());
        // Index 0 is the report accepted earlier; the question is the second modal window seen.
        QCOMPARE(answers.seen()[1].text,
                 QStringLiteral("Do you wish to return to the baseline saved 01/29/02  11:07:58 PM?"));
        QCOMPARE(answers.seen()[1].buttons, QMessageBox::Yes | QMessageBox::No);
        const kelvarin::Grid& listing = form.session().listing();
        QCOMPARE(listing.rows(), 3);
        QCOMPARE(QString::fromStdString(std::string(kelvarin::TrimRight(listing.cell(0, 0)))),
                 QStringLiteral("GONE.SYS"));
        // The size is the remembered 20, not the 21 now on disk.
        QCOMPARE(QString::fromStdString(listing.cell(1, 1)), QStringLiteral("       20 "));
        QVERIFY(!FindButton(&form, "Command3")->isEnabled());
    }

    void acceptSelected_leavesTheOtherChangesInTheReport() {
        GuiFixture fx;
        RememberThenChange(fx);
        kelvarin::ui::Form1& form = fx.openWindow();
        form.startUp();
        QStringList before;
        QStringList after;
        ModalAnswers answers;
        // Runs while click() below is still waiting on the report, so the locals captured by
        // reference are alive. A failed QVERIFY in here returns from the lambda only, not from the
        // test.
        answers.then([&](QWidget* modal) {
            auto* report = qobject_cast<kelvarin::ui::Form2*>(modal);
            QVERIFY(report != nullptr);
            kelvarin::ui::GridView* view = report->reportView();
            before = ReportRows(view->grid());
            // GROWN.DLL and NEW.EXE, chosen together.
            view->selectionModel()->select(view->model()->index(1, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
            // Select adds to the selection without clearing it, so row 1 stays chosen.
            view->selectionModel()->select(view->model()->index(2, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
            QAction* accept = FindAction(report, "mnuActionAcceptSelected");
            QVERIFY(accept != nullptr);
            accept->trigger();
            after = ReportRows(view->grid());
            report->accept();
        });
        FindButton(&form, "Command1")->click();
        QVERIFY(answers.allAnswered());
        QCOMPARE(before.mid(0, 3),
                 (QStringList{QStringLiteral("GONE.SYS|MISSING"), QStringLiteral("GROWN.DLL|CHANGED"),
                              QStringLiteral("NEW.EXE|NEW")}));
        // One change is left, yet the grid still has ten rows: GONE.SYS stays in row 0 and row 1
        // is blank.
        QCOMPARE(after.size(), 10);
        QCOMPARE(after[0], QStringLiteral("GONE.SYS|MISSING"));
        QCOMPARE(after[1], QStringLiteral("|"));
        QVERIFY(FindButton(&form, "Command3")->isEnabled());

        // The baseline now differs from the directory by GONE.SYS alone.
        kelvarin::ui::Form1& later = fx.openWindow();
        later.startUp();
        QStringList rescanned;
        answers.then([&](QWidget* modal) {
            auto* report = qobject_cast<kelvarin::ui::Form2*>(modal);
            QVERIFY(report != nullptr);
            rescanned = ReportRows(report->reportView()->grid()).mid(0, 2);
            report->accept();
        });
        FindButton(&later, "Command1")->click();
        QVERIFY(answers.allAnswered());
        QCOMPARE(rescanned, (QStringList{QStringLiteral("GONE.SYS|MISSING"), QStringLiteral("|")}));
    }

    void probableRename_isTheRowsTooltipAndInTheSummary() {
        GuiFixture fx;
        GuiFixture::writeFile(fx.windowsDir() + "/old.sys", 40);
        GuiFixture::writeFile(fx.windowsDir() + "/same.ini", 30);
        fx.openWindow().startUp();
        // A rename keeps size and modification time, so OLD.SYS goes missing while an equal file
        // turns up as MOVED.SYS.
        rename((fx.windowsDir() + "/old.sys").c_str(), (fx.windowsDir() + "/moved.sys").c_str());
        kelvarin::ui::Form1& form = fx.openWindow();
        form.startUp();
        QStringList tips;
        ModalAnswers answers;
        answers.then([&](QWidget* modal) {
            auto* report = qobject_cast<kelvarin::ui::Form2*>(modal);
            QVERIFY(report != nullptr);
            const QAbstractItemModel* model = report->reportView()->model();
            for (int r = 0; r < 3; ++r) tips << model->data(model->index(r, 0), Qt::ToolTipRole).toString();
            report->accept();
        });
        FindButton(&form, "Command1")->click();
        QVERIFY(answers.allAnswered());
        // Row 0 is the missing OLD.SYS and row 1 the new MOVED.SYS, so the missing file comes
        // first even against the alphabet. Row 2 has no tooltip.
        QCOMPARE(tips, (QStringList{QStringLiteral("Probably renamed to MOVED.SYS"),
                                    QStringLiteral("Probably renamed from OLD.SYS"), QString()}));
        QCOMPARE(form.summaryText(), QStringLiteral("2 Files [.MB], 1 probable rename"));
    }
};

QTEST_MAIN(UndoAcceptWindowTest)
#include "undo_accept_window_test.moc"
