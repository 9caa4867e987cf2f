// The Properties dialog, opened by double-click from both grids.
#include "ui/dialogs/properties_dialog.h"

#include <QLabel>
#include <QScreen>
#include <QtTest>
#include <algorithm>
#include <cstdlib>

#include "listing/file_properties.h"
#include "ui/dialogs/change_report.h"
#include "ui/grid_clicks.h"
#include "ui/gui_fixture.h"
#include "ui/modal_answers.h"
#include "ui/widgets/grid_view.h"

using kelvarin::test::DoubleClickRow;
using kelvarin::test::FindButton;
using kelvarin::test::GuiFixture;
using kelvarin::test::ModalAnswers;

class PropertiesDialogTest : public QObject {
    Q_OBJECT

  private:
    // Records the values of the Properties dialog, then closes it with Enter.
    static ModalAnswers::Answer readProperties(QStringList& values) {
        // The caller's list is captured by reference, so it must outlive the queued answer. A
        // failed check here returns from the lambda alone; ModalAnswers then closes the window
        // that was left open.
        return [&values](QWidget* modal) {
            auto* form4 = qobject_cast<kelvarin::ui::Form4*>(modal);
            QVERIFY(form4 != nullptr);
            QCOMPARE(form4->windowTitle(), QStringLiteral("Properties"));
            for (int i = 0; i < kelvarin::kPropertyCount; ++i) values << form4->value(i);
            QTest::keyClick(form4, Qt::Key_Return);
        };
    }

  private slots:
    void doubleClickInListing_showsTheFilesProperties() {
        GuiFixture fx;
        // The time is 7 March 1997, 20:20 UTC, far enough from New Year that the local year is
        // 1997 in every time zone.
        GuiFixture::writeFile(fx.windowsDir() + "/Notes.TXT", 1024, 857766000);
        // The first start-up is a run of its own; the next openWindow() destroys this window and
        // its session and starts again over the same directories.
        fx.openWindow().startUp();
        kelvarin::ui::Form1& form = fx.openWindow();
        form.startUp();

        QStringList values;
        ModalAnswers answers;
        answers.then(readProperties(values));
        DoubleClickRow(form.listingView(), 0);
        QVERIFY(answers.allAnswered());
        // Checked before the indexing below, which needs all the values to be there.
        QCOMPARE(values.size(), 9);
        // The path as the file system spells it.
        QCOMPARE(values[kelvarin::kPathValue],
                 QStringLiteral(" %1/Notes.TXT").arg(QString::fromStdString(fx.windowsDir())));
        // With the 1,023-byte file of the report test this pins the rounding: 1024 gives 1K, 1023
        // gives 0K, so a part of a K is dropped.
        QCOMPARE(values[kelvarin::kSizeValue], QStringLiteral(" 1,024 bytes (1K)"));
        QVERIFY(values[kelvarin::kDateValue].contains(QStringLiteral(", 1997 at ")));
        QCOMPARE(values[kelvarin::kDescriptionValue],
                 QStringLiteral("Not a program file, or does not contain version info."));
        // The session holds the name in capitals, while the path above keeps the spelling on disk.
        QCOMPARE(QString::fromStdString(fx.session().state().selectedFileName).trimmed(), QStringLiteral("NOTES.TXT"));
    }

    void reportRow_opensProperties() {
        GuiFixture fx;
        fx.openWindow().startUp();
        kelvarin::ui::Form1& form = fx.form();
        // Written after start-up, so that the scan finds it as new and the report has a row to
        // double-click.
        GuiFixture::writeFile(fx.windowsDir() + "/fresh.ini", 1023);

        QStringList values;
        ModalAnswers answers;
        // A second answerer is needed because the first is still inside its own answer while
        // Properties is open. Both share the ledger, where the report is already claimed, so this
        // one waits for the next window.
        ModalAnswers inner;
        answers.then([&](QWidget* modal) {
            auto* report = qobject_cast<kelvarin::ui::Form2*>(modal);
            inner.then(readProperties(values));
            DoubleClickRow(report->reportView(), 0);
            report->accept();
        });
        FindButton(&form, "Command1")->click();
        QVERIFY(answers.allAnswered());
        QVERIFY(inner.allAnswered());
        QCOMPARE(values[kelvarin::kSizeValue], QStringLiteral(" 1,023 bytes (0K)"));
    }

    void longValues_showWholeAndKeepTheirTips_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("short name: the message wraps") << QStringLiteral("a.txt");
        QTest::newRow("long name: the column widens")
            << QStringLiteral("a_rather_long_file_name_that_no_label_of_the_usual_width_can_hold.txt");
    }

    // A value too long for its label, the not-a-program message or a long
    // path, shows whole on lines of its own, below which the other rows move
    // down; its tip holds it too.
    void longValues_showWholeAndKeepTheirTips() {
        QFETCH(QString, name);
        GuiFixture fx;
        GuiFixture::writeFile(fx.windowsDir() + "/" + name.toStdString(), 10);
        kelvarin::ui::Form1& form = fx.openWindow();
        form.startUp();

        // An answer counts as taken as soon as it starts, so allAnswered() holds even if a check
        // inside stops it early. This flag shows that it ran to its end.
        bool checked = false;
        ModalAnswers answers;
        answers.then([&](QWidget* modal) {
            auto* form4 = qobject_cast<kelvarin::ui::Form4*>(modal);
            QVERIFY(form4 != nullptr);
            QList<QLabel*> values;
            for (int i = 0; i < kelvarin::kPropertyCount; ++i) {
                values << form4->findChild<QLabel*>(QStringLiteral("lblValue_%1").arg(i));
            }
            const QString description = values[kelvarin::kDescriptionValue]->text();
            QCOMPARE(description, QStringLiteral("Not a program file, or does not contain version info."));
            QCOMPARE(values[kelvarin::kDescriptionValue]->toolTip(), description);
            // The label's text starts with a space that the tip leaves out.
            QCOMPARE(values[kelvarin::kPathValue]->toolTip(), values[kelvarin::kPathValue]->text().trimmed());
            for (QLabel* value : values) {
                // Lays the text out in the label's width with ample height. A path without spaces
                // cannot wrap, so it shows up as too wide; wrapped text that is cut off shows up
                // as too high.
                const QRect needed = value->fontMetrics().boundingRect(QRect(0, 0, value->width(), 10000),
                                                                       Qt::TextWordWrap, value->text());
                QVERIFY2(needed.width() <= value->width() && needed.height() <= value->height(),
                         qPrintable(value->text()));
            }
            // Row by row, each below the one before it and all above OK.
            std::sort(values.begin(), values.end(), [](QLabel* a, QLabel* b) { return a->y() < b->y(); });
            // The list is now in order of position, so the value constants no longer index it.
            for (int i = 1; i < values.size(); ++i) QVERIFY(values[i]->y() >= values[i - 1]->geometry().bottom());
            QVERIFY(FindButton(form4, "Command1")->y() > values.last()->geometry().bottom());
            QVERIFY(form4->screen()->availableGeometry().width() >= form4->width());
            checked = true;
            form4->accept();
        });
        DoubleClickRow(form.listingView(), 0);
        QVERIFY(answers.allAnswered());
        QVERIFY(checked);
    }

    // A wrapped value that starts with a blank keeps it on every line: each
    // continuation line begins one blank's width in from the label's edge,
    // as the first line does.
    void wrappedValue_continuationLinesKeepTheLeadingBlank() {
        GuiFixture fx;
        QString name;
        for (int i = 0; i < 30; ++i) name += QStringLiteral("HHHH ");
        name += QStringLiteral("HHHH.TXT");
        GuiFixture::writeFile(fx.windowsDir() + "/" + name.toStdString(), 10);
        kelvarin::ui::Form1& form = fx.openWindow();
        form.startUp();

        QList<int> lineStarts;  // per line of ink, its leftmost inked column
        int blank = 0;
        int bearing = 0;
        ModalAnswers answers;
        answers.then([&](QWidget* modal) {
            auto* path = modal->findChild<QLabel*>(QStringLiteral("lblValue_%1").arg(kelvarin::kPathValue));
            QVERIFY(path != nullptr);
            blank = path->fontMetrics().horizontalAdvance(QLatin1Char(' '));
            bearing = path->fontMetrics().leftBearing(QLatin1Char('H'));
            const QImage image = path->grab().toImage();
            const int background = qGray(image.pixel(image.width() - 1, 0));
            // A line is a run of rows with dark ink; where it starts, the
            // first column with any ink in those rows.
            const auto firstInked = [&image](int y, int darkerThan) {
                for (int x = 0; x < image.width(); ++x) {
                    if (qGray(image.pixel(x, y)) < darkerThan) return x;
                }
                return -1;
            };
            int left = -1;
            for (int y = 0; y < image.height(); ++y) {
                if (firstInked(y, 128) >= 0) {
                    const int first = firstInked(y, background - 16);
                    left = left < 0 ? first : std::min(left, first);
                } else if (left >= 0) {
                    lineStarts << left;
                    left = -1;
                }
            }
            if (left >= 0) lineStarts << left;
            qobject_cast<QDialog*>(modal)->accept();
        });
        DoubleClickRow(form.listingView(), 0);
        QVERIFY(answers.allAnswered());
        QVERIFY2(lineStarts.size() >= 2, "the path wraps");
        // The lines after the first begin with "H".
        for (int i = 1; i < lineStarts.size(); ++i) {
            // A pixel either way for the rasteriser's rounding.
            QVERIFY2(
                std::abs(lineStarts[i] - (blank + bearing)) <= 1,
                qPrintable(QStringLiteral("line %1 starts at %2, a blank is %3").arg(i).arg(lineStarts[i]).arg(blank)));
        }
    }
};

QTEST_MAIN(PropertiesDialogTest)
#include "properties_dialog_test.moc"
