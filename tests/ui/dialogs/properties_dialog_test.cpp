// The Properties dialog, opened by double-click from both grids.
#include "ui/dialogs/properties_dialog.h"

#include <QtTest>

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
        GuiFixture::writeFile(fx.windowsDir() + "/Notes.TXT", 1024, 857766000);
        fx.openWindow().startUp();
        kelvarin::ui::Form1& form = fx.openWindow();
        form.startUp();

        QStringList values;
        ModalAnswers answers;
        answers.then(readProperties(values));
        DoubleClickRow(form.listingView(), 0);
        QVERIFY(answers.allAnswered());
        QCOMPARE(values.size(), 9);
        // The path as the file system spells it.
        QCOMPARE(values[kelvarin::kPathValue],
                 QStringLiteral(" %1/Notes.TXT").arg(QString::fromStdString(fx.windowsDir())));
        QCOMPARE(values[kelvarin::kSizeValue], QStringLiteral(" 1,024 bytes (1K)"));
        QVERIFY(values[kelvarin::kDateValue].contains(QStringLiteral(", 1997 at ")));
        QCOMPARE(values[kelvarin::kDescriptionValue],
                 QStringLiteral("Not a program file, or does not contain version info."));
        QCOMPARE(QString::fromStdString(fx.session().state().selectedFileName).trimmed(), QStringLiteral("NOTES.TXT"));
    }

    void reportRow_opensProperties() {
        GuiFixture fx;
        fx.openWindow().startUp();
        kelvarin::ui::Form1& form = fx.form();
        GuiFixture::writeFile(fx.windowsDir() + "/fresh.ini", 1023);

        QStringList values;
        ModalAnswers answers;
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
};

QTEST_MAIN(PropertiesDialogTest)
#include "properties_dialog_test.moc"
