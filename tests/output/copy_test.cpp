// Action Copy of the main window and of the change report, driven offscreen.
#include <QAction>
#include <QClipboard>
#include <QPushButton>
#include <QtTest>
#include <string>

#include "support/time_zone.h"
#include "ui/dialogs/change_report.h"
#include "ui/gui_fixture.h"
#include "ui/modal_answers.h"

using kelvarin::test::GuiFixture;
using kelvarin::test::ModalAnswers;

namespace {

// Day and month apart, one in the evening and one in the morning.
constexpr long kOldTime = 859492628;  // 1997-03-27 19:57:08 UTC
constexpr long kNewTime = 908345104;  // 1998-10-14 06:05:04 UTC
const std::string kOldStamp = "03/27/97  07:57:08 PM";
const std::string kNewStamp = "10/14/98  06:05:04 AM";

// One copied line as the cells hold it, followed by CR LF.
QString Line(const std::string& name, const std::string& size, const std::string& stamp) {
    return QString::fromStdString(name + size + stamp) + QStringLiteral("\r\n");
}

// `text` followed by blanks up to `width`.
std::string Padded(const std::string& text, std::size_t width) { return text + std::string(width - text.size(), ' '); }

// The same line as the baseline stores it: fields of 40, 10 and 30 bytes.
QString StoredLine(const std::string& name, const std::string& size, const std::string& stamp) {
    return QString::fromStdString(Padded(name, 40) + Padded(size, 10) + Padded(stamp, 30)) + QStringLiteral("\r\n");
}

// An absent or disabled action fails here by name, since triggering a disabled one would do
// nothing. QVERIFY2 returns from this function only; the calling test runs on.
void Trigger(QWidget* window, const char* name) {
    auto* action = window->findChild<QAction*>(QString::fromLatin1(name));
    QVERIFY2(action != nullptr && action->isEnabled(), name);
    action->trigger();
}

}  // namespace

class CopyTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { kelvarin::testsupport::UseUtc(); }
    void init() { QGuiApplication::clipboard()->setText(QStringLiteral("stale"), QClipboard::Clipboard); }

    void listingLoadedFromBaseline_givesStoredFieldsOf80Characters() {
        GuiFixture fx;
        GuiFixture::writeFile(fx.windowsDir() + "/a.ini", 100, kOldTime);
        GuiFixture::writeFile(fx.windowsDir() + "/B.DLL", 2048, kNewTime);
        fx.openWindow().startUp();
        kelvarin::ui::Form1& form = fx.openWindow();
        form.startUp();

        Trigger(&form, "mnuActionItem3");
        const QString text = QGuiApplication::clipboard()->text(QClipboard::Clipboard);
        QCOMPARE(text, StoredLine("A.INI", "      100", kOldStamp) + StoredLine("B.DLL", "     2048", kNewStamp));
        for (const QString& line : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) QCOMPARE(line.size(), 80);
    }

    void changeReportWithThreeEntries_givesTenLinesSevenOfThemEmpty() {
        GuiFixture fx;
        GuiFixture::writeFile(fx.windowsDir() + "/a.ini", 100, kOldTime);
        GuiFixture::writeFile(fx.windowsDir() + "/b.ini", 200, kOldTime);
        kelvarin::ui::Form1& form = fx.openWindow();
        form.startUp();
        GuiFixture::writeFile(fx.windowsDir() + "/a.ini", 150, kOldTime);
        unlink((fx.windowsDir() + "/b.ini").c_str());
        GuiFixture::writeFile(fx.windowsDir() + "/c.txt", 7, kNewTime);

        QString copied;
        ModalAnswers answers;
        answers.then([&copied](QWidget* modal) {
            QCOMPARE(modal->objectName(), QStringLiteral("Form2"));
            Trigger(modal, "mnuActionItem0");
            copied = QGuiApplication::clipboard()->text(QClipboard::Clipboard);
            qobject_cast<QDialog*>(modal)->accept();
        });
        form.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        QVERIFY(answers.allAnswered());

        // The status column is not copied; the old figures of changed and
        // missing files are.
        const QString expected = Line("A.INI", "      100", kOldStamp) + Line("B.INI", "      200", kOldStamp) +
                                 Line("C.TXT", "        7", kNewStamp) + QStringLiteral("\r\n").repeated(7);
        QCOMPARE(copied, expected);
    }
};

QTEST_MAIN(CopyTest)
#include "copy_test.moc"
