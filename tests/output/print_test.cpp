// Printing a grid into a PDF file, read back with poppler's pdftotext, and
// Action Print where no printer is installed.
#include <QAction>
#include <QFileDialog>
#include <QLineEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QtTest>

#include "common/text.h"
#include "flows/print_date.h"
#include "listing/listing_row.h"
#include "listing/page_header.h"
#include "output/grid_printer.h"
#include "ui/gui_fixture.h"
#include "ui/modal_answers.h"

using kelvarin::test::GuiFixture;
using kelvarin::test::ModalAnswers;

namespace {

// An inch has 72 points and 25.4 mm, so the 12 mm left margin is about 34 points. It also has 1440
// twips, which makes 20 to a point.
constexpr double kPointsPerMm = 72.0 / 25.4;
constexpr double kTwipsPerPoint = 20.0;
// Distinct margins, so that a page edge taken for the printable area shows.
const QMarginsF kMarginsMm(12, 18, 8, 14);

// A fixed date, used both in the header built here and as the program's print date, so that one
// title pattern fits both. Weekdays count from Sunday as 0, which makes 5 a Friday.
kelvarin::LocalTime Friday() {
    kelvarin::LocalTime t;
    t.year = 1997;
    t.month = 3;
    t.day = 7;
    t.weekday = 5;
    return t;
}

// The gap between name and date may be of any width, but the anchors let nothing else stand on the
// line.
const QRegularExpression kTitle(QStringLiteral("^Kelvarin V1\\.0\\s+Friday, March 07, 1997$"));

// Path and summary are given in mixed case so that the upper-casing on the page can be seen. The
// summary is plain text and stays "3 Files" for any number of rows.
kelvarin::PageHeader Header() {
    return kelvarin::MakePageHeader("/srv/Win95", "3 Files [.1MB]", Friday(), kelvarin::DisplayLocale::American());
}

// Counts from one with five digits: row 0 is ROW00001.TXT and row 149 is ROW00150.TXT.
std::string RowName(int row) { return QStringLiteral("ROW%1.TXT").arg(row + 1, 5, 10, QLatin1Char('0')).toStdString(); }

// Rows shaped like a stored listing, each name telling its place.
kelvarin::Grid Rows(int count) {
    // Column 2 stays unset, so a printed line shows name, size and stamp. Size 100 + r ties the
    // second column to its row as well.
    kelvarin::Grid grid(4);
    grid.setRows(count);
    for (int r = 0; r < count; ++r) {
        grid.setCell(r, 0, kelvarin::FitField(RowName(r), 40));
        grid.setCell(r, 1, kelvarin::FitField(kelvarin::PadSize(100 + r), 10));
        grid.setCell(r, 3, kelvarin::FitField("03/07/97  07:57:08 PM", 30));
    }
    return grid;
}

// Hands on PrintGrid's message; the tests take an empty one as success.
QString PrintToPdf(const kelvarin::Grid& grid, const QString& path) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(kMarginsMm, QPageLayout::Millimeter);
    return kelvarin::output::PrintGrid(grid, Header(), printer);
}

// The "-" sends the text to standard output. A program that does not start, takes over 60 seconds
// or exits with an error gives an empty array, which both readers below turn into no pages.
QByteArray PdfToText(const QStringList& options, const QString& path) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), options + QStringList{path, QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) return QByteArray();
    return process.readAllStandardOutput();
}

// Each page's lines as pdftotext lays them out, blanks run together.
QList<QStringList> LayoutPages(const QString& path) {
    QList<QStringList> pages;
    QStringList texts = QString::fromUtf8(PdfToText({QStringLiteral("-layout")}, path)).split(QLatin1Char('\f'));
    texts.removeLast();  // after the last page's form feed
    for (const QString& text : texts) {
        QStringList lines;
        // Blanks are trimmed and collapsed, so column gaps do not matter. A blank line stays as an
        // empty string and keeps its place, and the tests rely on that when they pick header lines
        // by index; only blank lines at the page's end are dropped.
        for (const QString& line : text.split(QLatin1Char('\n'))) lines << line.simplified();
        while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
        pages << lines;
    }
    return pages;
}

struct Word {
    double x;
    double y;  // top, in points from the page's top edge
    QString text;
};
// The height is that of the whole sheet, margins included, so they must be taken off to get the
// printable part.
struct Page {
    double height = 0;
    QList<Word> words;
};

QList<Page> WordPages(const QString& path) {
    QList<Page> pages;
    QXmlStreamReader xml(PdfToText({QStringLiteral("-bbox")}, path));
    // readNextStartElement also returns false at a closing tag. The second condition carries the
    // loop past those, so nested elements are met in one flat walk; a parse error makes atEnd()
    // true and ends it.
    while (xml.readNextStartElement() || !xml.atEnd()) {
        if (!xml.isStartElement()) continue;
        if (xml.name() == QLatin1String("page")) {
            pages << Page{xml.attributes().value(QStringLiteral("height")).toDouble(), {}};
        } else if (xml.name() == QLatin1String("word") && !pages.isEmpty()) {
            // The attributes must be read before readElementText, which moves the reader on to the
            // closing tag.
            const double x = xml.attributes().value(QStringLiteral("xMin")).toDouble();
            const double y = xml.attributes().value(QStringLiteral("yMin")).toDouble();
            pages.last().words << Word{x, y, xml.readElementText()};
        }
    }
    return pages;
}

// The stamp of GuiFixture's default file time, blanks run together.
QString Stamp() {
    return QString::fromStdString(kelvarin::StampText(852076800, kelvarin::DisplayLocale::American())).simplified();
}

int PageCount(const QString& path) { return static_cast<int>(LayoutPages(path).size()); }

// The counterpart of Rows after LayoutPages has collapsed the blanks; the two must change
// together. Row 0 gives "ROW00001.TXT 100 03/07/97 07:57:08 PM".
QString ExpectedRowLine(int row) {
    return QString::fromStdString(RowName(row) + " " + std::to_string(100 + row) + " 03/07/97 07:57:08 PM");
}

}  // namespace

class PrintTest : public QObject {
    Q_OBJECT

  private:
    // One directory serves the whole class, so a file name used again, such as count.pdf, is
    // overwritten by the next print.
    QTemporaryDir dir_;
    // Zero means not measured yet. A failed print leaves it at zero, and pageCount then stops at
    // its own check.
    int rowsPerPage_ = 0;

    QString pdf(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }

    // Rows on a full page, as a printed listing shows them.
    int rowsPerPage() {
        // Measures the first page of a 150-row listing, which has to run on to a second page for
        // this to be a full one. The five lines taken off are the header: title, blank, path,
        // summary, blank. A page of 60 lines would thus hold 55 rows.
        if (rowsPerPage_ == 0 && PrintToPdf(Rows(150), pdf("measure.pdf")).isEmpty()) {
            rowsPerPage_ = static_cast<int>(LayoutPages(pdf("measure.pdf")).value(0).size()) - 5;
        }
        return rowsPerPage_;
    }

    static void trigger(QWidget* window, const char* name) {
        auto* action = window->findChild<QAction*>(QString::fromLatin1(name));
        QVERIFY2(action != nullptr && action->isEnabled(), name);
        action->trigger();
    }

    // Answers the save dialog with `name` typed in `directory`, or cancels it
    // when `name` is empty, after checking the name it suggests. The dialog
    // takes the name as a user's Save would, its own checks included.
    static ModalAnswers::Answer chooseFile(const QString& directory, const QString& name) {
        return [directory, name](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            QVERIFY2(dialog != nullptr, qPrintable(kelvarin::test::DescribeModal(modal)));
            QCOMPARE(QFileInfo(dialog->selectedFiles().value(0)).fileName(), QStringLiteral("kelvarin.pdf"));
            if (name.isEmpty()) {
                dialog->reject();
                return;
            }
            dialog->setDirectory(directory);
            // Typed, as selectFile() leaves a focused name field alone.
            auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(field != nullptr);
            field->setText(name);
            static_cast<QDialog*>(dialog)->accept();  // public there; QFileDialog's own runs
        };
    }

  private slots:
    void initTestCase() {
        // The save dialog starts in the home directory: one of the test's
        // own, so files left in the user's never meet the test.
        QVERIFY(QDir(dir_.path()).mkdir(QStringLiteral("home")));
        qputenv("HOME", dir_.filePath(QStringLiteral("home")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", dir_.filePath(QStringLiteral("home/.config")).toLocal8Bit());
        QProcess probe;
        probe.start(QStringLiteral("pdftotext"), {QStringLiteral("-v")});
        QVERIFY2(probe.waitForFinished() && probe.exitCode() == 0, "pdftotext (poppler-utils) is needed");
    }
    void cleanup() { kelvarin::flows::SetPrintDateSource({}); }

    void onePage_headerThenRowsInOrder() {
        QCOMPARE(PrintToPdf(Rows(3), pdf("one.pdf")), QString());
        const QList<QStringList> pages = LayoutPages(pdf("one.pdf"));
        QCOMPARE(pages.size(), 1);
        const QStringList& lines = pages[0];
        // Five header lines and three rows.
        QCOMPARE(lines.size(), 8);
        QVERIFY2(kTitle.match(lines[0]).hasMatch(), qPrintable(lines[0]));
        // The blank line, then the path and the summary upper-cased, then the
        // empty line their CR LF leaves.
        const QStringList rest{QString(),         QStringLiteral("/SRV/WIN95"), QStringLiteral("3 FILES [.1MB]"),
                               QString(),         ExpectedRowLine(0),           ExpectedRowLine(1),
                               ExpectedRowLine(2)};
        QCOMPARE(lines.mid(1), rest);

        // The origin sits 1500 twips in and 500 down from the printable area's corner.
        const QList<Page> words = WordPages(pdf("one.pdf"));
        QCOMPARE(words[0].words.first().text, QStringLiteral("Kelvarin"));
        // Expected at x = 34 + 75 = 109 points and, on the next line, y = 51 + 25 = 76. Measuring
        // from the sheet's edge would give 75 and 25, far outside the tolerance of one point.
        QVERIFY(qAbs(words[0].words.first().x - (kMarginsMm.left() * kPointsPerMm + 1500 / kTwipsPerPoint)) < 1.0);
        QVERIFY(qAbs(words[0].words.first().y - (kMarginsMm.top() * kPointsPerMm + 500 / kTwipsPerPoint)) < 1.0);
    }

    // Each page starts with the header; a new page starts once the position
    // has passed the printable height less 1200 twips, and not before.
    void longListing_repeatsHeaderAndBreaksBelowReserve() {
        const int rows = 150;
        QCOMPARE(PrintToPdf(Rows(rows), pdf("long.pdf")), QString());
        const QList<QStringList> pages = LayoutPages(pdf("long.pdf"));
        // With a single page the check of the breaks below would run over nothing and pass.
        QVERIFY(pages.size() >= 2);
        int next = 0;
        for (const QStringList& lines : pages) {
            QVERIFY2(kTitle.match(lines.value(0)).hasMatch(), qPrintable(lines.value(0)));
            QCOMPARE(lines.mid(1, 4), (QStringList{QString(), QStringLiteral("/SRV/WIN95"),
                                                   QStringLiteral("3 FILES [.1MB]"), QString()}));
            // next runs on across the pages, so a row lost, doubled or swapped at a break fails
            // here. The count after the loop catches rows missing at the end.
            for (const QString& line : lines.mid(5)) QCOMPARE(line, ExpectedRowLine(next++));
        }
        QCOMPARE(next, rows);

        const QList<Page> wordPages = WordPages(pdf("long.pdf"));
        QCOMPARE(wordPages.size(), pages.size());
        // Row positions are taken from the origin, 500 twips below the printable area's top, and
        // are compared as such with the limit.
        const double originTop = kMarginsMm.top() * kPointsPerMm + 500 / kTwipsPerPoint;
        // On A4 this is about 842 - 91 = 751 points, as the margins take 18 + 14 = 32 mm. Less
        // 1200 twips, or 60 points, the limit is about 691.
        const double printable = wordPages[0].height - (kMarginsMm.top() + kMarginsMm.bottom()) * kPointsPerMm;
        const double limit = printable - 1200 / kTwipsPerPoint;
        // The last page is left out: it ends where the rows end, not at the limit.
        for (qsizetype p = 0; p + 1 < wordPages.size(); ++p) {
            QList<double> rowTops;
            for (const Word& word : wordPages[p].words) {
                if (word.text.startsWith(QLatin1String("ROW"))) rowTops << word.y - originTop;
            }
            QVERIFY(rowTops.size() >= 2);
            const double last = rowTops.last();
            // The step between the first two rows stands for the whole page, as the lines are
            // evenly spaced.
            const double pitch = rowTops[1] - rowTops[0];
            // The two checks enclose the last row. With a limit of 691 and a pitch of 12 it must
            // lie between 679 and 691: lower down the break came too late, higher up another row
            // would have fitted. Half a point is allowed for rounding.
            QVERIFY2(last <= limit + 0.5,
                     qPrintable(QStringLiteral("page %1 last row at %2 > %3").arg(p).arg(last).arg(limit)));
            QVERIFY2(last + pitch > limit - 0.5,
                     qPrintable(QStringLiteral("page %1 broke early at %2").arg(p).arg(last)));
        }
    }

    // The cases count in full pages because the number of rows on a page is measured at run time.
    // The exact multiples make sure that a filled last page is not followed by one with a header
    // alone.
    void pageCount_data() {
        QTest::addColumn<int>("fullPages");
        QTest::addColumn<int>("extraRows");
        QTest::addColumn<int>("pages");
        QTest::newRow("no rows: the header alone") << 0 << 0 << 1;
        QTest::newRow("one row") << 0 << 1 << 1;
        QTest::newRow("exactly one page") << 1 << 0 << 1;
        QTest::newRow("one row over") << 1 << 1 << 2;
        QTest::newRow("exactly three pages") << 3 << 0 << 3;
        QTest::newRow("three pages and one row") << 3 << 1 << 4;
    }

    void pageCount() {
        QFETCH(int, fullPages);
        QFETCH(int, extraRows);
        QFETCH(int, pages);
        QVERIFY(rowsPerPage() > 0);
        // If a page held 55 rows, three pages and one row would be 3 * 55 + 1 = 166 rows on four
        // pages.
        QCOMPARE(PrintToPdf(Rows(fullPages * rowsPerPage() + extraRows), pdf("count.pdf")), QString());
        QCOMPARE(PageCount(pdf("count.pdf")), pages);
    }

    void noPrinter_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("printed");
        QTest::addColumn<QString>("warning");
        QTest::newRow("chosen file") << QStringLiteral("chosen.pdf") << true << QString();
        QTest::newRow("cancelled: nothing printed, nothing said") << QString() << false << QString();
        // Under a plain file: no one can write there, root included.
        QTest::newRow("unwritable file: told why")
            << QStringLiteral("plain.txt/out.pdf") << false << QStringLiteral("plain.txt/out.pdf");
    }

    // Where no printer is installed, Print asks for a PDF file and prints there.
    void noPrinter() {
        QFETCH(QString, file);
        QFETCH(bool, printed);
        QFETCH(QString, warning);
        if (!QPrinterInfo::defaultPrinter().isNull()) QSKIP("a printer is installed here");
        kelvarin::flows::SetPrintDateSource(Friday);
        GuiFixture fx;
        GuiFixture::writeFile(fx.windowsDir() + "/a.ini", 100);
        kelvarin::ui::Form1& form = fx.openWindow();
        form.startUp();
        const QString path = file.isEmpty() ? QString() : dir_.filePath(file);
        if (!path.isEmpty()) QFile::remove(path);
        GuiFixture::writeFile(dir_.filePath(QStringLiteral("plain.txt")).toStdString(), 10);

        ModalAnswers answers;
        answers.then(chooseFile(dir_.path(), file));
        if (!warning.isEmpty()) answers.press(QMessageBox::Ok);
        trigger(&form, "mnuActionItem4");
        QVERIFY(answers.allAnswered());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QCOMPARE(answers.seen().size(), std::size_t{warning.isEmpty() ? 1u : 2u});
        if (!warning.isEmpty()) {
            QCOMPARE(answers.seen()[1].icon, QMessageBox::Warning);
            QVERIFY2(answers.seen()[1].text.contains(warning), qPrintable(answers.seen()[1].text));
        }
        QCOMPARE(QFile::exists(path), printed);
        if (!printed) return;
        const QList<QStringList> pages = LayoutPages(path);
        QCOMPARE(pages.size(), 1);
        QVERIFY2(kTitle.match(pages[0].value(0)).hasMatch(), qPrintable(pages[0].value(0)));
        QCOMPARE(pages[0].mid(2, 2), (QStringList{QString::fromStdString(kelvarin::ToUpperAscii(fx.windowsDir())),
                                                  QStringLiteral("1 FILES [.MB]")}));
        QCOMPARE(pages[0].value(5), QStringLiteral("A.INI 100") + Stamp());
    }

    void noPrinter_unwritableFile_data() {
        QTest::addColumn<QString>("file");     // under the test's directory unless absolute
        QTest::addColumn<QString>("warning");  // %1: the test's directory
        QTest::newRow("takes no byte: a link to /dev/full")
            << QStringLiteral("full.pdf") << QStringLiteral("Could not print to %1/full.pdf: No space left on device.");
        QTest::newRow("cannot be made: under /proc")
            << QStringLiteral("/proc/kelvarin.pdf")
            << QStringLiteral("Could not print to /proc/kelvarin.pdf: No such file or directory.");
        QTest::newRow("under a plain file, a TAB in the name")
            << QStringLiteral("plain.txt/a\tb.pdf")
            << QStringLiteral("Could not print to %1/plain.txt/a\\tb.pdf: Not a directory.");
    }

    // A file the dialog's own checks would let through, or would never be
    // asked about, but that cannot be printed into: a warning names it and
    // no PDF is left there.
    void noPrinter_unwritableFile() {
        QFETCH(QString, file);
        QFETCH(QString, warning);
        if (!QPrinterInfo::defaultPrinter().isNull()) QSKIP("a printer is installed here");
        const QString path = QDir::isAbsolutePath(file) ? file : dir_.filePath(file);
        GuiFixture::writeFile(dir_.filePath(QStringLiteral("plain.txt")).toStdString(), 10);
        QFile::remove(pdf("full.pdf"));
        QVERIFY(QFile::link(QStringLiteral("/dev/full"), pdf("full.pdf")));
        GuiFixture fx;
        kelvarin::ui::Form1& form = fx.openWindow();
        form.startUp();

        ModalAnswers answers;
        answers.then([path](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            QVERIFY2(dialog != nullptr, qPrintable(kelvarin::test::DescribeModal(modal)));
            auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(field != nullptr);
            field->setText(path);
            static_cast<QDialog*>(dialog)->QDialog::accept();  // past QFileDialog's own checks
        });
        answers.press(QMessageBox::Ok);
        trigger(&form, "mnuActionItem4");
        QVERIFY(answers.allAnswered());
        QCOMPARE(answers.seen().size(), std::size_t{2});
        QCOMPARE(answers.seen()[1].icon, QMessageBox::Warning);
        QCOMPARE(answers.seen()[1].text, warning.contains(QLatin1String("%1")) ? warning.arg(dir_.path()) : warning);
        QVERIFY(!QFileInfo(path).isFile());
    }

    void noPrinter_fileDialogStart_data() {
        QTest::addColumn<bool>("documentsExist");
        QTest::addColumn<QString>("expected");
        QTest::newRow("documents directory") << true << QStringLiteral("/Documents");
        QTest::newRow("no documents directory: home") << false << QString();
    }

    // The file dialog opens in the user's documents (home without them),
    // never where the program was started, and says why it asks.
    void noPrinter_fileDialogStart() {
        QFETCH(bool, documentsExist);
        QFETCH(QString, expected);
        if (!QPrinterInfo::defaultPrinter().isNull()) QSKIP("a printer is installed here");
        QTemporaryDir home;
        if (documentsExist) QVERIFY(QDir(home.path()).mkdir(QStringLiteral("Documents")));
        const QByteArray oldHome = qgetenv("HOME");
        const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
        // Both variables point into an empty home before the window opens. Otherwise the real
        // user's settings under XDG_CONFIG_HOME could name another documents directory.
        qputenv("HOME", home.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toLocal8Bit());
        GuiFixture fx;
        kelvarin::ui::Form1& form = fx.openWindow();
        form.startUp();

        QString directory;
        ModalAnswers answers;
        answers.then([&directory](QWidget* modal) {
            // Read inside the answer, while the dialog still exists.
            directory = qobject_cast<QFileDialog*>(modal)->directory().absolutePath();
            qobject_cast<QDialog*>(modal)->reject();
        });
        trigger(&form, "mnuActionItem4");
        // Put back before the checks, because a failing QVERIFY returns at once and would leave
        // later tests with a home that is already deleted.
        qputenv("HOME", oldHome);
        qputenv("XDG_CONFIG_HOME", oldConfig);
        QVERIFY(answers.allAnswered());
        QCOMPARE(directory, QDir(home.path()).absolutePath() + expected);
        QCOMPARE(answers.seen()[0].title, QStringLiteral("Kelvarin - No printer is installed: print to a PDF file"));
    }

    // The report prints its own rows, without their status, under the main
    // window's summary.
    void changeReport_printsItsRowsUnderMainSummary() {
        if (!QPrinterInfo::defaultPrinter().isNull()) QSKIP("a printer is installed here");
        GuiFixture fx;
        GuiFixture::writeFile(fx.windowsDir() + "/a.ini", 100);
        kelvarin::ui::Form1& form = fx.openWindow();
        form.startUp();
        GuiFixture::writeFile(fx.windowsDir() + "/new.txt", 7);
        const QString path = dir_.filePath(QStringLiteral("report.pdf"));
        QFile::remove(path);

        // The file dialog opens from the report's answer, and takes the next.
        ModalAnswers answers;
        answers.then([&](QWidget* modal) {
            QCOMPARE(modal->objectName(), QStringLiteral("Form2"));
            trigger(modal, "mnuActionItem1");
            qobject_cast<QDialog*>(modal)->accept();
        });
        answers.then(chooseFile(dir_.path(), QStringLiteral("report.pdf")));
        form.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        QVERIFY(answers.allAnswered());

        const QList<QStringList> pages = LayoutPages(path);
        QCOMPARE(pages.size(), 1);
        QCOMPARE(pages[0].value(3), form.summaryText().toUpper());
        QCOMPARE(pages[0].value(3), QStringLiteral("2 FILES [.MB]"));
        // Cells 0 to 3 only: no status.
        QCOMPARE(pages[0].value(5), QStringLiteral("NEW.TXT 7") + Stamp());
        // The nine blank rows leave nothing visible.
        QCOMPARE(pages[0].size(), 6);
    }
};

QTEST_MAIN(PrintTest)
#include "print_test.moc"
