// The main window's start-up and close request, driven offscreen.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "ui/dialogs/properties_dialog.h"
#include "ui/gui_fixture.h"
#include "ui/modal_answers.h"
#include "ui/widgets/grid_view.h"

using kelvarin::test::FindButton;
using kelvarin::test::FindOption;
using kelvarin::test::GuiFixture;
using kelvarin::test::ModalAnswers;

// Each test builds its own GuiFixture, so files, baseline and window start afresh. The usual order
// is to plant files, open the window, call startUp, which lists the directory and writes the first
// baseline, and only then act. Expected answers are queued in ModalAnswers before the action that
// opens the box, because a modal box holds up that call until it is closed. Baseline sizes follow
// one pattern: 80 bytes for each listed file and 80 more.
class MainWindowTest : public QObject {
    Q_OBJECT

  private:
    // Scans after adding a file, so that Save becomes enabled.
    static void scanWithChanges(GuiFixture& fx) {
        // startUp must have run already: the file is new only against the baseline written then.
        // It also raises the file count by one, which the callers' expected sizes include.
        GuiFixture::writeFile(fx.windowsDir() + "/added.txt", 7);
        ModalAnswers answers;
        answers.accept();
        FindButton(&fx.form(), "Command1")->click();
        QVERIFY(answers.allAnswered());
        QVERIFY(FindButton(&fx.form(), "Command3")->isEnabled());
    }

  private slots:
    void firstRun_listsDirectoryAndWritesBaseline() {
        GuiFixture fx;
        GuiFixture::writeFile(fx.windowsDir() + "/a.ini", 100);
        GuiFixture::writeFile(fx.windowsDir() + "/B.DLL", 2048);
        kelvarin::ui::Form1& form = fx.openWindow();
        form.startUp();

        const kelvarin::Grid& grid = fx.session().listing();
        QCOMPARE(grid.rows(), 2);
        // The order ignores case, since a plain byte sort would put B.DLL before a.ini. Names are
        // listed in capitals, and sizes are padded on the left to nine characters.
        QCOMPARE(QString::fromStdString(grid.cell(0, 0)), QStringLiteral("A.INI"));
        QCOMPARE(QString::fromStdString(grid.cell(1, 1)), QStringLiteral("     2048"));
        QCOMPARE(form.summaryText(), QStringLiteral("2 Files [.MB]"));
        QCOMPARE(GuiFixture::fileSize(fx.windowsBaseline()), 80L * 3);
        QVERIFY(!FindButton(&form, "Command3")->isEnabled());
    }

    void firstRun_unwritableBaselineIsReportedAndSaveStaysEnabled() {
        GuiFixture fx;
        GuiFixture::writeFile(fx.windowsDir() + "/a.ini", 100);
        kelvarin::ui::Form1& form = fx.openWindow();
        // A missing data directory would be made: a file holds its place.
        rmdir(fx.dataDir().c_str());
        GuiFixture::writeFile(fx.dataDir(), 1);
        ModalAnswers answers;
        // Queued before startUp, as the failed first save reports itself from inside that call.
        answers.press(QMessageBox::Ok);
        form.startUp();
        QCOMPARE(answers.seen().size(), std::size_t{1});
        QCOMPARE(answers.seen()[0].title, QStringLiteral("Kelvarin"));
        QVERIFY(answers.seen()[0].text.contains(QString::fromStdString(fx.windowsBaseline())));
        // The listing still has no baseline on disk, so Save has to stay available.
        QVERIFY(FindButton(&form, "Command3")->isEnabled());
    }

    void closeRequest_data() {
        QTest::addColumn<bool>("unsaved");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("saves");
        // With nothing unsaved no box appears, so the 0 under answer is not used.
        QTest::newRow("nothing unsaved asks nothing") << false << 0 << true << false;
        QTest::newRow("yes saves and closes") << true << int(QMessageBox::Yes) << true << true;
        QTest::newRow("no closes without saving") << true << int(QMessageBox::No) << true << false;
        QTest::newRow("cancel keeps the window") << true << int(QMessageBox::Cancel) << false << false;
    }

    void closeRequest() {
        QFETCH(bool, unsaved);
        QFETCH(int, answer);
        QFETCH(bool, closes);
        QFETCH(bool, saves);
        GuiFixture fx;
        GuiFixture::writeFile(fx.windowsDir() + "/a.ini", 100);
        kelvarin::ui::Form1& form = fx.openWindow();
        form.startUp();
        if (unsaved) scanWithChanges(fx);

        ModalAnswers answers;
        // The int from the table becomes a button again. Nothing is queued when no question should
        // come, and the count of boxes below then has to be 0.
        if (unsaved) answers.press(static_cast<QMessageBox::StandardButton>(answer));
        FindButton(&form, "Command2")->click();

        QCOMPARE(answers.seen().size(), std::size_t{unsaved ? 1u : 0u});
        if (unsaved) {
            QCOMPARE(answers.seen()[0].text, QStringLiteral("Do you wish to save the current Kelvarin?"));
            QCOMPARE(answers.seen()[0].buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        }
        QCOMPARE(form.isVisible(), !closes);
        // startUp wrote 160 bytes for a.ini alone. The scan lists added.txt as well, so a save
        // makes 240; after No or Cancel the file keeps its 160.
        QCOMPARE(GuiFixture::fileSize(fx.windowsBaseline()), saves ? 80L * 3 : 80L * 2);
        if (!closes) QVERIFY(FindButton(&form, "Command3")->isEnabled());
    }

    void saveMenuItem_followsSaveButton() {
        GuiFixture fx;
        GuiFixture::writeFile(fx.windowsDir() + "/a.ini", 100);
        kelvarin::ui::Form1& form = fx.openWindow();
        form.startUp();
        auto* item = form.findChild<QAction*>(QStringLiteral("mnuActionItem1"));
        QVERIFY(item != nullptr);
        QVERIFY(!item->isEnabled());
        scanWithChanges(fx);
        QVERIFY(item->isEnabled());
        // The menu item has to save as the button does: a.ini and added.txt bring the file to 240
        // bytes, and both controls are disabled together.
        item->trigger();
        QVERIFY(!item->isEnabled());
        QVERIFY(!FindButton(&form, "Command3")->isEnabled());
        QCOMPARE(GuiFixture::fileSize(fx.windowsBaseline()), 80L * 3);
    }

    // Tab leaves the listing for the next control, as in a dialog, passing
    // over the disabled Save; Scan shows that it is the default button.
    void tabFromListing_goesToTheCommandsThenTheOptions() {
        GuiFixture fx;
        GuiFixture::writeFile(fx.windowsDir() + "/a.ini", 100);
        GuiFixture::writeFile(fx.windowsDir() + "/b.ini", 100);
        kelvarin::ui::Form1& form = fx.openWindow();
        form.startUp();
        QApplication::setActiveWindow(&form);
        // focusWidget is null while no window of the program is active, so keys sent earlier would
        // have no receiver.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.listingView()->setFocus();
        QVERIFY(FindButton(&form, "Command1")->isDefault());

        QStringList reached;
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reached << QApplication::focusWidget()->objectName();
        }
        // Four presses make a full round back to the listing, Grid1. Option2 is missing because
        // the two options share one Tab stop, at the checked one, and Command3 because Save is
        // disabled.
        QCOMPARE(reached, QStringList({"Command1", "Command2", "Option1", "Grid1"}));
    }

    // The listing has the focus from the start, and again once a box over
    // the window has closed.
    void focus_onTheListingAtStartAndAfterABox() {
        GuiFixture fx;
        GuiFixture::writeFile(fx.windowsDir() + "/a.ini", 100);
        kelvarin::ui::Form1& form = fx.openWindow();
        form.startUp();
        QApplication::setActiveWindow(&form);
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QCOMPARE(QApplication::focusWidget(), form.listingView());

        ModalAnswers answers;
        answers.accept();
        form.findChild<QAction*>(QStringLiteral("mnuHelpItem2"))->trigger();
        // Answers are used in the order they were queued: the accept served Form6, and this one
        // serves the scan's message.
        answers.press(QMessageBox::Ok);
        FindButton(&form, "Command1")->click();
        QVERIFY(answers.allAnswered());
        QCOMPARE(answers.seen().size(), std::size_t{2});
        QCOMPARE(answers.seen()[0].objectName, QStringLiteral("Form6"));
        QCOMPARE(answers.seen()[1].text, QStringLiteral("There have been no changes to your Windows directory."));
        // The focus may come back only once events are processed, so the check is retried.
        QTRY_COMPARE(QApplication::focusWidget(), form.listingView());
    }

    // In the listing: Enter is Scan, Alt+Enter opens the selected row's
    // properties, F1 opens Help and Ctrl+C copies what Ctrl+Ins copies.
    void keys_enterScansAltEnterOpensF1HelpsCtrlCCopies() {
        GuiFixture fx;
        GuiFixture::writeFile(fx.windowsDir() + "/a.ini", 100);
        GuiFixture::writeFile(fx.windowsDir() + "/b.ini", 200);
        kelvarin::ui::Form1& form = fx.openWindow();
        // The data directory holds no kelvarin.html, so F1 ends in a warning that an answer can
        // close instead of in a help window.
        form.setHelpDirectory(fx.dataDir());
        form.startUp();
        QApplication::setActiveWindow(&form);
        QVERIFY(QTest::qWaitForWindowActive(&form));
        kelvarin::ui::GridView* view = form.listingView();
        view->setFocus();

        QString path;
        ModalAnswers answers;
        answers.press(QMessageBox::Ok);
        QTest::keyClick(view, Qt::Key_Return);
        // The scan refilled the listing. Each key waits for the window to
        // have the focus back, as a user's next key does.
        QTRY_COMPARE(QApplication::focusWidget(), view);
        view->selectRow(1);
        answers.then([&](QWidget* modal) {
            // The value is copied out while the dialog is still open; it starts with a blank,
            // which the comparison below includes.
            path = qobject_cast<kelvarin::ui::Form4*>(modal)->value(0);
            qobject_cast<QDialog*>(modal)->accept();
        });
        QTest::keyClick(view, Qt::Key_Return, Qt::AltModifier);
        QTRY_COMPARE(QApplication::focusWidget(), view);
        answers.press(QMessageBox::Ok);
        QTest::keyClick(view, Qt::Key_F1);
        QVERIFY(answers.allAnswered());
        QCOMPARE(answers.seen().size(), std::size_t{3});
        QCOMPARE(answers.seen()[0].text, QStringLiteral("There have been no changes to your Windows directory."));
        QCOMPARE(answers.seen()[1].objectName, QStringLiteral("Form4"));
        QCOMPARE(path, QStringLiteral(" ") + QString::fromStdString(fx.windowsDir()) + QStringLiteral("/b.ini"));
        QCOMPARE(answers.seen()[2].text,
                 QStringLiteral("Cannot find the help file ") + QString::fromStdString(fx.dataDir()) +
                     QStringLiteral("/kelvarin.html."));

        QTRY_COMPARE(QApplication::focusWidget(), view);
        // A marker text, so that a key that copies nothing cannot pass on what the clipboard held
        // before.
        QGuiApplication::clipboard()->setText(QStringLiteral("stale"));
        QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
        const QString copied = QGuiApplication::clipboard()->text();
        // Two listed files give two line ends. The text begins with A.INI although row 1 was
        // selected, so the copy covers the whole listing.
        QCOMPARE(copied.count(QStringLiteral("\r\n")), 2);
        QVERIFY2(copied.startsWith(QStringLiteral("A.INI")), qPrintable(copied));
        QTest::keyClick(view, Qt::Key_Insert, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), copied);
    }

    // The summary starts 3450 twips from the client's left edge, 5040 down
    // (230 and 336 pixels at 96 dpi), whatever its text, and is as wide as it.
    void summary_placedAtItsCornerAndFittedToItsText() {
        GuiFixture fx;
        GuiFixture::writeFile(fx.windowsDir() + "/a.ini", 100);
        kelvarin::ui::Form1& form = fx.openWindow();
        form.startUp();
        // At 96 dpi a pixel is 15 twips: 3450 / 15 = 230 and 5040 / 15 = 336.
        if (form.logicalDpiX() != 96 || form.logicalDpiY() != 96) QSKIP("the pixel figures are for 96 dpi");
        auto* summary = form.findChild<QLabel*>(QStringLiteral("Label6"));
        QCOMPARE(summary->text(), QStringLiteral("1 Files [.MB]"));
        QCOMPARE(summary->pos(), QPoint(230, 336));
        QVERIFY(summary->width() >= summary->fontMetrics().horizontalAdvance(summary->text()));
        const int shortWidth = summary->width();
        // Twelve files here and one from scanWithChanges join a.ini: 1 + 12 + 1 = 14. The second
        // digit makes the text longer, so the label has to widen without moving.
        for (int i = 0; i < 12; ++i) GuiFixture::writeFile(fx.windowsDir() + "/added" + std::to_string(i) + ".txt", 7);
        scanWithChanges(fx);
        QCOMPARE(summary->text(), QStringLiteral("14 Files [.MB]"));
        QCOMPARE(summary->pos(), QPoint(230, 336));
        QVERIFY(summary->width() > shortWidth);
        QVERIFY(summary->width() >= summary->fontMetrics().horizontalAdvance(summary->text()));
    }
};

// Supplies a main with a QApplication that runs the private slots as tests; the generated .moc is
// included after it because the Q_OBJECT class is declared in a source file, not a header.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
