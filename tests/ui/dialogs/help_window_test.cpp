// Help "&Contents": the help window over kelvarin.html, and the warning when
// the document is missing.
#include "ui/dialogs/help_window.h"

#include <QAction>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QtTest>
#include <fstream>

#include "ui/gui_fixture.h"
#include "ui/modal_answers.h"

using kelvarin::test::GuiFixture;
using kelvarin::test::ModalAnswers;
using kelvarin::ui::HelpWindow;

class HelpWindowTest : public QObject {
    Q_OBJECT

  private:
    static void openContents(kelvarin::ui::Form1& form) {
        form.findChild<QAction*>(QStringLiteral("mnuHelpItem0"))->trigger();
    }

    // The contents list, depth first, each title indented by its depth.
    static QStringList outline(QTreeWidget* tree) {
        QStringList lines;
        std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* item, int depth) {
            lines << QString(depth * 2, QLatin1Char(' ')) + item->text(0);
            for (int i = 0; i < item->childCount(); ++i) walk(item->child(i), depth + 1);
        };
        for (int i = 0; i < tree->topLevelItemCount(); ++i) walk(tree->topLevelItem(i), 0);
        return lines;
    }

  private slots:
    void contents_opensDocumentWithItsHeadingsAsContents() {
        GuiFixture fx;
        kelvarin::ui::Form1& form = fx.openWindow();
        form.startUp();
        const std::string dir = fx.root() + "/help";
        mkdir(dir.c_str(), 0755);
        std::string filler;
        for (int i = 0; i < 200; ++i) filler += "<p>Line " + std::to_string(i) + "</p>\n";
        std::ofstream(dir + "/kelvarin.html")
            << "<html><body><h1>Guide</h1><p>Intro</p><h2>First</h2>" << filler << "<h3>Detail</h3>" << filler
            << "<h2>Second</h2>" << filler << "</body></html>";
        form.setHelpDirectory(dir);

        openContents(form);
        auto* help = form.findChild<HelpWindow*>();
        QVERIFY(help != nullptr);
        QTRY_VERIFY(help->isVisible());
        QCOMPARE(help->browser()->source(), QUrl::fromLocalFile(QString::fromStdString(dir + "/kelvarin.html")));
        QCOMPARE(outline(help->contents()), QStringList({"Guide", "  First", "    Detail", "  Second"}));

        // Choosing a heading brings it to the top of the view.
        QTreeWidgetItem* second = help->contents()->topLevelItem(0)->child(1);
        QTest::mouseClick(help->contents()->viewport(), Qt::LeftButton, {},
                          help->contents()->visualItemRect(second).center());
        QScrollBar* scroll = help->browser()->verticalScrollBar();
        QVERIFY(scroll->value() > 0);
        const QTextCursor heading = help->browser()->cursorForPosition(QPoint(10, 10));
        QCOMPARE(heading.block().text(), QStringLiteral("Second"));

        // Contents again brings back the same window rather than a second one.
        openContents(form);
        QCOMPARE(form.findChildren<HelpWindow*>().size(), 1);
    }

    void contents_findsTheBuiltDocumentBesideTheExecutable() {
        GuiFixture fx;
        kelvarin::ui::Form1& form = fx.openWindow();
        form.startUp();
        // No help directory set: the test binary sits beside the built kelvarin.html.
        openContents(form);
        auto* help = form.findChild<HelpWindow*>();
        QVERIFY(help != nullptr);
        QStringList titles;
        for (const QString& line : outline(help->contents())) titles << line.trimmed();
        for (const char* section : {"Scan", "CHANGED, MISSING and NEW", "The baseline files", "Command-line options",
                                    "The command-line tool kelvarin-cli"}) {
            QVERIFY2(titles.contains(QLatin1String(section)), section);
        }
    }

    // The built document's headings read whole, "CHANGED, MISSING and NEW"
    // among them, and the window opens over the main window, on the screen.
    void contents_headingsWholeWindowCentredOverMainWindow() {
        GuiFixture fx;
        kelvarin::ui::Form1& form = fx.openWindow();
        form.startUp();
        openContents(form);
        auto* help = form.findChild<HelpWindow*>();
        QVERIFY(help != nullptr);
        QTRY_VERIFY(help->isVisible());
        QTreeWidget* tree = help->contents();
        QVERIFY(!tree->horizontalScrollBar()->isVisible());
        std::function<void(QTreeWidgetItem*)> check = [&](QTreeWidgetItem* item) {
            const QRect cell = tree->visualItemRect(item);
            const int textWidth = tree->fontMetrics().horizontalAdvance(item->text(0));
            QVERIFY2(cell.left() + textWidth <= tree->viewport()->width(), qPrintable(item->text(0)));
            for (int i = 0; i < item->childCount(); ++i) check(item->child(i));
        };
        for (int i = 0; i < tree->topLevelItemCount(); ++i) check(tree->topLevelItem(i));

        const QRect screen = help->screen()->availableGeometry();
        QVERIFY(screen.contains(help->frameGeometry()));
        const QPoint offCentre = help->frameGeometry().center() - form.frameGeometry().center();
        QVERIFY2(offCentre.manhattanLength() <= 4,
                 qPrintable(QStringLiteral("%1,%2").arg(offCentre.x()).arg(offCentre.y())));
    }

    void closingMainWindow_endsTheProgramWithHelpOpen() {
        GuiFixture fx;
        kelvarin::ui::Form1& form = fx.openWindow();
        form.startUp();
        openContents(form);
        QVERIFY(form.findChild<HelpWindow*>() != nullptr);
        QTRY_VERIFY(form.findChild<HelpWindow*>()->isVisible());
        // The help window is the main window's: it does not keep the program
        // alive. The event loop ends by itself (0) or by the time-out (1).
        QTimer::singleShot(0, &form, [&form] { form.close(); });
        QTimer timeOut;  // gone with the test, so it cannot end a later loop
        timeOut.setSingleShot(true);
        connect(&timeOut, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
        timeOut.start(5000);
        QCOMPARE(QApplication::exec(), 0);
    }

    void contents_missingDocument_warnsWithThePath() {
        GuiFixture fx;
        kelvarin::ui::Form1& form = fx.openWindow();
        form.startUp();
        form.setHelpDirectory(fx.root() + "/nowhere");

        ModalAnswers answers;
        answers.press(QMessageBox::Ok);
        openContents(form);
        QVERIFY(answers.allAnswered());
        QCOMPARE(answers.seen()[0].title, QStringLiteral("Kelvarin"));
        QCOMPARE(answers.seen()[0].icon, QMessageBox::Warning);
        QVERIFY(answers.seen()[0].text.contains(QString::fromStdString(fx.root() + "/nowhere/kelvarin.html")));
        QVERIFY(form.findChild<HelpWindow*>() == nullptr);
    }
};

QTEST_MAIN(HelpWindowTest)
#include "help_window_test.moc"
