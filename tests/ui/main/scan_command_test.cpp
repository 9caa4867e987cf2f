// Scan from the main window: the report, the indicator and the no-changes message.
#include <QPushButton>
#include <QtTest>
#include <cerrno>
#include <fstream>
#include <sstream>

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

class ScanCommandTest : public QObject {
    Q_OBJECT

  private slots:
    void scanWithChanges_showsModalReportAndEnablesSaveAfterEnter() {
        GuiFixture fx;
        GuiFixture::writeFile(fx.windowsDir() + "/keep.ini", 10);
        GuiFixture::writeFile(fx.windowsDir() + "/gone.dll", 20);
        fx.openWindow().startUp();
        // A later run: the listing holds the stored, padded fields.
        kelvarin::ui::Form1& form = fx.openWindow();
        form.startUp();
        unlink((fx.windowsDir() + "/gone.dll").c_str());
        GuiFixture::writeFile(fx.windowsDir() + "/fresh.exe", 30);

        QStringList rows;
        bool indicatorGone = false;
        bool saveDisabledWhileShown = false;
        ModalAnswers answers;
        answers.then([&](QWidget* modal) {
            auto* report = qobject_cast<kelvarin::ui::Form2*>(modal);
            QVERIFY(report != nullptr);
            indicatorGone = form.findChild<QDialog*>(QStringLiteral("Form3")) == nullptr;
            saveDisabledWhileShown = !FindButton(&form, "Command3")->isEnabled();
            const kelvarin::Grid& grid = report->reportView()->grid();
            for (int r = 0; r < grid.rows(); ++r) {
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
        QCOMPARE(rows[1], QStringLiteral("FRESH.EXE|NEW"));
        QCOMPARE(rows[2], QStringLiteral("|"));
        QVERIFY(indicatorGone);
        QVERIFY(saveDisabledWhileShown);
        QVERIFY(FindButton(&form, "Command3")->isEnabled());
        // The listing now holds the directory's present state.
        QCOMPARE(fx.session().listing().rows(), 2);
        QCOMPARE(form.summaryText(), QStringLiteral("2 Files [.MB]"));
    }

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

        QTest::keyClick(&form, Qt::Key_Escape);
        QVERIFY(!form.isVisible());
    }

    void scanOfUnreadableDirectory_warnsAndKeepsListing() {
        GuiFixture fx;
        GuiFixture::writeFile(fx.windowsDir() + "/keep.ini", 10);
        kelvarin::ui::Form1& form = fx.openWindow();
        form.startUp();
        unlink((fx.windowsDir() + "/keep.ini").c_str());
        rmdir(fx.windowsDir().c_str());

        ModalAnswers answers;
        answers.press(QMessageBox::Ok);
        FindButton(&form, "Command1")->click();
        QVERIFY(answers.allAnswered());
        QCOMPARE(answers.seen()[0].icon, QMessageBox::Warning);
        QCOMPARE(fx.session().listing().rows(), 1);
        QVERIFY(!FindButton(&form, "Command3")->isEnabled());
    }

    void unmeasurableFile_warnsOnce_andSaveIsRefusedWithTheOldFileKept() {
        GuiFixture fx;
        GuiFixture::writeFile(fx.windowsDir() + "/keep.ini", 10);
        GuiFixture::writeFile(fx.windowsDir() + "/stuck.dll", 20);
        fx.openWindow().startUp();
        const auto bytesOf = [](const std::string& path) {
            std::ifstream in(path, std::ios::binary);
            std::ostringstream all;
            all << in.rdbuf();
            return all.str();
        };
        const std::string before = bytesOf(fx.windowsBaseline());
        kelvarin::ui::Form1& form = fx.openWindow();
        form.startUp();
        GuiFixture::writeFile(fx.windowsDir() + "/fresh.exe", 30);
        // As an I/O error would: tests run as root, where modes stop nothing.
        fx.session().lister().setMeasureFault([](std::string_view name) { return name == "stuck.dll" ? EIO : 0; });

        ModalAnswers answers;
        answers.press(QMessageBox::Ok);  // the warning
        answers.accept();                // the report of the new file
        FindButton(&form, "Command1")->click();
        QVERIFY(answers.allAnswered());
        QCOMPARE(answers.seen().size(), std::size_t{2});
        QCOMPARE(answers.seen()[0].icon, QMessageBox::Warning);
        QCOMPARE(answers.seen()[0].text,
                 QString::fromStdString("1 file in " + fx.windowsDir() +
                                        " could not be measured and was not compared: STUCK.DLL (Input/output "
                                        "error). No baseline is saved while a file has no size or time."));
        QCOMPARE(answers.seen()[1].objectName, QStringLiteral("Form2"));
        QVERIFY(FindButton(&form, "Command3")->isEnabled());

        ModalAnswers refusal;
        refusal.press(QMessageBox::Ok);
        FindButton(&form, "Command3")->click();
        QVERIFY(refusal.allAnswered());
        QCOMPARE(refusal.seen()[0].icon, QMessageBox::Warning);
        QCOMPARE(refusal.seen()[0].text, QString::fromStdString("The baseline file " + fx.windowsBaseline() +
                                                                " was not saved: STUCK.DLL could not be measured, so "
                                                                "it has no size or time. The previous baseline is "
                                                                "unchanged."));
        QVERIFY(FindButton(&form, "Command3")->isEnabled());
        QCOMPARE(bytesOf(fx.windowsBaseline()), before);
    }

    void unmeasurableFileAndNoChanges_warnsWithoutSayingNothingChanged() {
        GuiFixture fx;
        GuiFixture::writeFile(fx.windowsDir() + "/keep.ini", 10);
        GuiFixture::writeFile(fx.windowsDir() + "/stuck.dll", 20);
        kelvarin::ui::Form1& form = fx.openWindow();
        form.startUp();
        fx.session().lister().setMeasureFault([](std::string_view name) { return name == "stuck.dll" ? EIO : 0; });

        ModalAnswers answers;
        answers.press(QMessageBox::Ok);
        FindButton(&form, "Command1")->click();
        QVERIFY(answers.allAnswered());
        QTest::qWait(50);
        QCOMPARE(answers.seen().size(), std::size_t{1});
        QCOMPARE(answers.seen()[0].icon, QMessageBox::Warning);
        QVERIFY(!FindButton(&form, "Command3")->isEnabled());
    }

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
            view->setFocus();
            QSignalSpy activated(view, &kelvarin::ui::GridView::rowActivated);
            kelvarin::test::DoubleClickRow(view, 0);
            QCOMPARE(activated.count(), 1);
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
