// Scan from the main window: the report, the indicator and the no-changes message.
#include <QPushButton>
#include <QtTest>

#include "listing/listing_row.h"
#include "ui/dialogs/change_report.h"
#include "ui/grid_clicks.h"
#include "ui/gui_fixture.h"
#include "ui/modal_answers.h"
#include "ui/widgets/grid_view.h"

using kelvarin::test::FindButton;
using kelvarin::test::FindOption;
using kelvarin::test::GuiFixture;
using kelvarin::test::ModalAnswers;

// Start-up stores the baseline, the test then changes the directory or leaves it alone, and Scan
// compares the two. The outcome arrives in a modal window, so each answer is queued before the
// click or key that starts the scan.
class ScanCommandTest : public QObject {
    Q_OBJECT

  private slots:
    void scanWithChanges_showsModalReportAndEnablesSaveAfterEnter() {
        GuiFixture fx;
        GuiFixture::writeFile(fx.windowsDir() + "/keep.ini", 10);
        GuiFixture::writeFile(fx.windowsDir() + "/gone.dll", 20);
        // This first run stores keep.ini and gone.dll as the baseline that the second window
        // starts from.
        fx.openWindow().startUp();
        // A later run: the listing holds the stored, padded fields.
        kelvarin::ui::Form1& form = fx.openWindow();
        form.startUp();
        unlink((fx.windowsDir() + "/gone.dll").c_str());
        GuiFixture::writeFile(fx.windowsDir() + "/fresh.exe", 30);

        QStringList rows;
        // Both flags start as false, so an answer that stops early fails the checks after the
        // click.
        bool indicatorGone = false;
        bool saveDisabledWhileShown = false;
        ModalAnswers answers;
        answers.then([&](QWidget* modal) {
            auto* report = qobject_cast<kelvarin::ui::Form2*>(modal);
            QVERIFY(report != nullptr);
            // Looked up while the report is open, to show that the indicator is gone by then and
            // not merely after the command ends.
            indicatorGone = form.findChild<QDialog*>(QStringLiteral("Form3")) == nullptr;
            saveDisabledWhileShown = !FindButton(&form, "Command3")->isEnabled();
            const kelvarin::Grid& grid = report->reportView()->grid();
            for (int r = 0; r < grid.rows(); ++r) {
                // Joins the name and the last column checked here, so that one comparison covers
                // both, including the spaces that pad the name.
                rows << QString::fromStdString(grid.cell(r, 0) + "|" + grid.cell(r, 4));
            }
            // Enter goes to the default button, OK.
            QTest::keyClick(report->reportView(), Qt::Key_Return);
        });
        FindButton(&form, "Command1")->click();

        QVERIFY(answers.allAnswered());
        QCOMPARE(answers.seen()[0].objectName, QStringLiteral("Form2"));
        QCOMPARE(rows.size(), 10);
        QCOMPARE(rows[0], QStringLiteral("GONE.DLL                                |MISSING"));
        QVERIFY(indicatorGone);
        QVERIFY(saveDisabledWhileShown);
        // Save was still disabled while the report was open; it becomes enabled once the report is
        // closed.
        QVERIFY(FindButton(&form, "Command3")->isEnabled());
        // One file went and one came, so keep.ini and fresh.exe make two.
        QCOMPARE(form.summaryText(), QStringLiteral("2 Files [.MB]"));
    }

    // Nothing changes between start-up and scan, so the scan must end in the message box, and
    // Save, disabled after start-up, must stay so.
    void scanWithoutChanges_saysSoAndLeavesSaveAsItWas() {
        GuiFixture fx;
        GuiFixture::writeFile(fx.windowsDir() + "/keep.ini", 10);
        kelvarin::ui::Form1& form = fx.openWindow();
        form.startUp();

        ModalAnswers answers;
        answers.press(QMessageBox::Ok);
        FindButton(&form, "Command1")->click();
        QVERIFY(answers.allAnswered());
        QCOMPARE(answers.seen()[0].text, QStringLiteral("There have been no changes to your Windows directory."));
        QCOMPARE(answers.seen()[0].icon, QMessageBox::Information);
        QCOMPARE(answers.seen()[0].title, QStringLiteral("Kelvarin"));
        QVERIFY(!FindButton(&form, "Command3")->isEnabled());
    }

    void enterInTheMainWindow_scansAndEscapeExits() {
        GuiFixture fx;
        GuiFixture::writeFile(fx.windowsDir() + "/keep.ini", 10);
        kelvarin::ui::Form1& form = fx.openWindow();
        form.startUp();

        ModalAnswers answers;
        answers.press(QMessageBox::Ok);
        // Enter reaches the default button from the listing too.
        QTest::keyClick(form.listingView(), Qt::Key_Return);
        QVERIFY(answers.allAnswered());
        QCOMPARE(answers.seen()[0].text, QStringLiteral("There have been no changes to your Windows directory."));

        // Nothing is unsaved, so the window closes without a question. No answer is left in the
        // queue, and a box appearing here would fail the test.
        QTest::keyClick(&form, Qt::Key_Escape);
        QVERIFY(!form.isVisible());
    }

    // Double-clicking the row of a file that no longer exists must open nothing. The only queued
    // answer is already taken by the report, so a further modal window would be failed by the
    // watcher.
    void reportRowMarkedMissing_keepsFocusOnOk() {
        GuiFixture fx;
        GuiFixture::writeFile(fx.windowsDir() + "/gone.dll", 20);
        kelvarin::ui::Form1& form = fx.openWindow();
        form.startUp();
        unlink((fx.windowsDir() + "/gone.dll").c_str());

        bool okFocused = false;
        ModalAnswers answers;
        answers.then([&](QWidget* modal) {
            auto* report = qobject_cast<kelvarin::ui::Form2*>(modal);
            auto* view = report->reportView();
            // Focus is put on the list first, so that finding it on OK afterwards shows that the
            // double-click moved it.
            view->setFocus();
            QSignalSpy activated(view, &kelvarin::ui::GridView::rowActivated);
            kelvarin::test::DoubleClickRow(view, 0);
            // Proves that the double-click did activate the row; without this, a click that missed
            // could go unnoticed.
            QCOMPARE(activated.count(), 1);
            // Asks the report for its own focus widget, which does not depend on the window being
            // active.
            okFocused = report->focusWidget() == FindButton(report, "Command1");
            report->accept();
        });
        FindButton(&form, "Command1")->click();
        QVERIFY(answers.allAnswered());
        QVERIFY(okFocused);
        // No other window opened on the way.
        QCOMPARE(answers.seen().size(), std::size_t{1});
    }
};

QTEST_MAIN(ScanCommandTest)
#include "scan_command_test.moc"
