// Meant to fail: a scan's "no changes" box that the test does not expect.
// CTest passes it when the failure comes at once and names the box's text.
#include <QPushButton>
#include <QtTest>

#include "ui/gui_fixture.h"
#include "ui/modal_answers.h"

using kelvarin::test::FindButton;
using kelvarin::test::GuiFixture;

class UnexpectedModalCheck : public QObject {
    Q_OBJECT

  private slots:
    void unexpectedBox_failsNamingItsText() {
        GuiFixture fx;
        kelvarin::ui::Form1& form = fx.openWindow();
        form.startUp();
        FindButton(&form, "Command1")->click();
    }

    void unexpectedBoxAfterTheQueuedAnswers_failsToo() {
        GuiFixture fx;
        kelvarin::ui::Form1& form = fx.openWindow();
        form.startUp();
        kelvarin::test::ModalAnswers answers;
        answers.press(QMessageBox::Ok);
        FindButton(&form, "Command1")->click();
        FindButton(&form, "Command1")->click();
    }
};

QTEST_MAIN(UnexpectedModalCheck)
#include "unexpected_modal_check.moc"
