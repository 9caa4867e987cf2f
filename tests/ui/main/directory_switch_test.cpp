// The WINDOWS / SYSTEM option buttons of the main window: their wiring, the
// question box and the option taken back after a failed save.
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "ui/gui_fixture.h"
#include "ui/modal_answers.h"

using kelvarin::test::FindButton;
using kelvarin::test::FindOption;
using kelvarin::test::GuiFixture;
using kelvarin::test::ModalAnswers;

class DirectorySwitchTest : public QObject {
    Q_OBJECT

  private:
    static QString firstName(GuiFixture& fx) {
        const kelvarin::Grid& grid = fx.session().listing();
        return grid.rows() == 0 ? QString() : QString::fromStdString(grid.cell(0, 0)).trimmed();
    }

    // Two files in Windows, one in System; the window started.
    static kelvarin::ui::Form1& started(GuiFixture& fx) {
        GuiFixture::writeFile(fx.windowsDir() + "/win.ini", 10);
        GuiFixture::writeFile(fx.windowsDir() + "/user.dat", 20);
        GuiFixture::writeFile(fx.systemDir() + "/kernel.dll", 30);
        kelvarin::ui::Form1& form = fx.openWindow();
        form.startUp();
        return form;
    }

    // A Windows scan that finds one new file, leaving Save enabled.
    static void scanNewWindowsFile(GuiFixture& fx) {
        GuiFixture::writeFile(fx.windowsDir() + "/added.txt", 7);
        ModalAnswers answers;
        answers.accept();
        FindButton(&fx.form(), "Command1")->click();
        QVERIFY(answers.allAnswered());
    }

  private slots:
    // The flows themselves are checked in the core; here, that the buttons
    // run them and the window shows what they did.
    void clickingTheOptions_switchesTheListingAndSummary() {
        GuiFixture fx;
        kelvarin::ui::Form1& form = started(fx);

        QTest::mouseClick(FindOption(&form, "Option2"), Qt::LeftButton);
        QCOMPARE(fx.session().state().choice, kelvarin::DirectoryChoice::System);
        QVERIFY(FindOption(&form, "Option2")->isChecked());
        QCOMPARE(firstName(fx), QStringLiteral("KERNEL.DLL"));
        QCOMPARE(form.summaryText(), QStringLiteral("1 Files [.MB]"));

        QTest::mouseClick(FindOption(&form, "Option1"), Qt::LeftButton);
        QVERIFY(FindOption(&form, "Option1")->isChecked());
        QCOMPARE(form.summaryText(), QStringLiteral("2 Files [.MB]"));
        QVERIFY(!FindButton(&form, "Command3")->isEnabled());
    }

    void offerAnsweredYes_savesTheDirectoryBeingLeft() {
        GuiFixture fx;
        kelvarin::ui::Form1& form = started(fx);
        scanNewWindowsFile(fx);

        ModalAnswers answers;
        answers.press(QMessageBox::Yes);
        QTest::mouseClick(FindOption(&form, "Option2"), Qt::LeftButton);
        QVERIFY(answers.allAnswered());
        QCOMPARE(answers.seen()[0].text, QStringLiteral("Do you wish to save the current Kelvarin?"));
        QCOMPARE(answers.seen()[0].buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(GuiFixture::fileSize(fx.windowsBaseline()), 80L * 4);
        QVERIFY(!FindButton(&form, "Command3")->isEnabled());
    }

    void failedSaveOnYes_staysOnTheDirectoryWithSaveEnabled() {
        GuiFixture fx;
        kelvarin::ui::Form1& form = started(fx);
        scanNewWindowsFile(fx);
        unlink(fx.windowsBaseline().c_str());
        mkdir(fx.windowsBaseline().c_str(), 0755);

        ModalAnswers answers;
        answers.press(QMessageBox::Yes);
        answers.press(QMessageBox::Ok);
        QTest::mouseClick(FindOption(&form, "Option2"), Qt::LeftButton);
        QVERIFY(answers.allAnswered());
        QCOMPARE(answers.seen()[1].icon, QMessageBox::Warning);
        // The option clicked is taken back.
        QVERIFY(FindOption(&form, "Option1")->isChecked());
        QVERIFY(!FindOption(&form, "Option2")->isChecked());
        QVERIFY(FindButton(&form, "Command3")->isEnabled());
    }
};

QTEST_MAIN(DirectorySwitchTest)
#include "directory_switch_test.moc"
