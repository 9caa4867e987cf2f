// The WINDOWS / SYSTEM option buttons of the main window.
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
    void firstVisitToSystemCreatesItsBaselineSecondLoadsIt() {
        GuiFixture fx;
        kelvarin::ui::Form1& form = started(fx);
        QVERIFY(GuiFixture::fileSize(fx.systemBaseline()) < 0);

        QTest::mouseClick(FindOption(&form, "Option2"), Qt::LeftButton);
        QCOMPARE(fx.session().state().choice, kelvarin::DirectoryChoice::System);
        QCOMPARE(GuiFixture::fileSize(fx.systemBaseline()), 80L * 2);
        QCOMPARE(firstName(fx), QStringLiteral("KERNEL.DLL"));
        QCOMPARE(form.summaryText(), QStringLiteral("1 Files [.MB]"));

        QTest::mouseClick(FindOption(&form, "Option1"), Qt::LeftButton);
        QCOMPARE(fx.session().listing().rows(), 2);
        GuiFixture::writeFile(fx.systemDir() + "/new.dll", 30);
        QTest::mouseClick(FindOption(&form, "Option2"), Qt::LeftButton);
        // Loaded from system.bsl, so the file added since is not listed yet.
        QCOMPARE(fx.session().listing().rows(), 1);
        QCOMPARE(fx.session().listing().cell(0, 0).size(), std::size_t{40});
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
        QCOMPARE(firstName(fx), QStringLiteral("KERNEL.DLL"));
        QVERIFY(!FindButton(&form, "Command3")->isEnabled());
    }

    void offerAnsweredNo_discardsTheScannedState() {
        GuiFixture fx;
        kelvarin::ui::Form1& form = started(fx);
        scanNewWindowsFile(fx);

        ModalAnswers answers;
        answers.press(QMessageBox::No);
        QTest::mouseClick(FindOption(&form, "Option2"), Qt::LeftButton);
        QVERIFY(answers.allAnswered());
        QVERIFY(!FindButton(&form, "Command3")->isEnabled());
        QTest::mouseClick(FindOption(&form, "Option1"), Qt::LeftButton);
        QCOMPARE(fx.session().listing().rows(), 2);
        QCOMPARE(GuiFixture::fileSize(fx.windowsBaseline()), 80L * 3);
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
        QVERIFY(FindOption(&form, "Option1")->isChecked());
        QCOMPARE(fx.session().state().choice, kelvarin::DirectoryChoice::Windows);
        QCOMPARE(fx.session().listing().rows(), 3);
        QVERIFY(FindButton(&form, "Command3")->isEnabled());
        QVERIFY(GuiFixture::fileSize(fx.systemBaseline()) < 0);
    }

    void windowsBaselineDeletedWhileRunning_loadsEmptyAndLeavesTwoBytes() {
        GuiFixture fx;
        kelvarin::ui::Form1& form = started(fx);
        QTest::mouseClick(FindOption(&form, "Option2"), Qt::LeftButton);
        unlink(fx.windowsBaseline().c_str());
        QTest::mouseClick(FindOption(&form, "Option1"), Qt::LeftButton);
        QCOMPARE(fx.session().listing().rows(), 0);
        QCOMPARE(GuiFixture::fileSize(fx.windowsBaseline()), 2L);
        QCOMPARE(form.summaryText(), QStringLiteral("2 Files [.MB]"));
    }

    void windowsBaselineUnreadable_warnsAndShowsEmptyListing() {
        GuiFixture fx;
        kelvarin::ui::Form1& form = started(fx);
        QTest::mouseClick(FindOption(&form, "Option2"), Qt::LeftButton);
        unlink(fx.windowsBaseline().c_str());
        mkdir(fx.windowsBaseline().c_str(), 0755);
        ModalAnswers answers;
        answers.press(QMessageBox::Ok);
        QTest::mouseClick(FindOption(&form, "Option1"), Qt::LeftButton);
        QVERIFY(answers.allAnswered());
        QCOMPARE(answers.seen()[0].icon, QMessageBox::Warning);
        QVERIFY(answers.seen()[0].text.contains(QString::fromStdString(fx.windowsBaseline())));
        QCOMPARE(fx.session().listing().rows(), 0);
    }

    void scanAfterSwitch_speaksOfTheSystemDirectory() {
        GuiFixture fx;
        kelvarin::ui::Form1& form = started(fx);
        QTest::mouseClick(FindOption(&form, "Option2"), Qt::LeftButton);
        ModalAnswers answers;
        answers.press(QMessageBox::Ok);
        FindButton(&form, "Command1")->click();
        QVERIFY(answers.allAnswered());
        QCOMPARE(answers.seen()[0].text, QStringLiteral("There have been no changes to your System directory."));
    }

    void clickingTheSelectedOption_doesNothing() {
        GuiFixture fx;
        kelvarin::ui::Form1& form = started(fx);
        scanNewWindowsFile(fx);
        ModalAnswers answers;
        answers.press(QMessageBox::No);
        QTest::mouseClick(FindOption(&form, "Option1"), Qt::LeftButton);
        QVERIFY(answers.seen().empty());
        QVERIFY(FindButton(&form, "Command3")->isEnabled());
        QCOMPARE(fx.session().listing().rows(), 3);
    }
};

QTEST_MAIN(DirectorySwitchTest)
#include "directory_switch_test.moc"
