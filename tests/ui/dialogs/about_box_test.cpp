// The About box shown from Help, driven offscreen: where it opens and the
// memory figures it reads.
#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QtTest>
#include <fstream>

#include "ui/gui_fixture.h"
#include "ui/modal_answers.h"
#include "ui/widgets/twips.h"

using kelvarin::test::GuiFixture;
using kelvarin::test::ModalAnswers;

// Each test opens its own main window through GuiFixture and reads the box through showAbout().
// The findings are copied into Seen while the box exists, because its labels are gone once OK has
// been pressed.
class AboutBoxTest : public QObject {
    Q_OBJECT

  private:
    struct Seen {
        QString title;
        QPoint position;
        QString line6;
        QString line7;
        bool linesFit = false;  // both memory lines whole inside the box
    };

    // Opens Help "&About Kelvarin", notes what the box shows and presses OK.
    static Seen showAbout(kelvarin::ui::Form1& form) {
        Seen seen;
        ModalAnswers answers;
        // Registered before the action is triggered, so the handler is in place when the box
        // appears.
        answers.then([&seen](QWidget* box) {
            seen.title = box->windowTitle();
            seen.position = box->pos();
            auto line = [box, &seen](const char* name) {
                auto* label = box->findChild<QLabel*>(QString::fromLatin1(name));
                // A label passes if it is at least as wide as its text needs and lies inside the
                // box. The result is accumulated, so one bad line keeps linesFit false.
                seen.linesFit = seen.linesFit && label->width() >= label->sizeHint().width() &&
                                box->rect().contains(label->geometry());
                return label->text();
            };
            // Has to be true before the first line() call, which can only lower it. If the handler
            // never runs, the default false remains.
            seen.linesFit = true;
            seen.line6 = line("Label6");
            seen.line7 = line("Label7");
            box->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        });
        form.findChild<QAction*>(QStringLiteral("mnuHelpItem2"))->trigger();
        // QVERIFY returns without a value on failure, which would not compile in a function
        // returning Seen; the lambda gives it a void function to leave.
        [&] { QVERIFY(answers.allAnswered()); }();
        return seen;
    }

    // MemFree is fixed at 1 kB to tell it apart from MemAvailable: with 8192 kB in total, a figure
    // based on MemFree would come out near 100% in use, not 75%.
    static void writeMemInfo(const std::string& path, const char* totalKb, const char* availableKb) {
        std::ofstream(path, std::ios::trunc)
            << "MemTotal:  " << totalKb << " kB\nMemFree:  1 kB\nMemAvailable:  " << availableKb << " kB\n";
    }

  private slots:
    // Qt Test pairs this with the test of the same name and runs that once per row. A negative
    // fromRight selects the fixed position (40, 30); otherwise it is the distance in pixels from
    // the screen's right edge.
    void placedOffMainWindowCorner_data() {
        QTest::addColumn<int>("fromRight");
        QTest::newRow("main window well inside the screen") << -1;
        // The box then runs past the right edge and stays there.
        QTest::newRow("main window near the right edge") << 120;
    }

    void placedOffMainWindowCorner() {
        QFETCH(int, fromRight);
        GuiFixture fx;
        kelvarin::ui::Form1& form = fx.openWindow();
        form.startUp();
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        form.move(fromRight < 0 ? QPoint(40, 30) : QPoint(screen.right() - fromRight, 30));
        // Read back after the move, so the expected position rests on where the window really is.
        const QPoint corner = form.pos();

        const Seen seen = showAbout(form);
        QCOMPARE(seen.title, QStringLiteral("About Kelvarin"));
        QCOMPARE(seen.position,
                 corner + QPoint(kelvarin::ui::TwipsToPixelsX(2150), kelvarin::ui::TwipsToPixelsY(2000)));
        // The box must start to the right of the main window's corner, which shows it was not
        // pulled back to fit the screen.
        if (fromRight >= 0) QVERIFY(seen.position.x() > screen.right() - fromRight);
        // OK destroys the box.
        QVERIFY(form.findChild<QDialog*>(QStringLiteral("Form6")) == nullptr);
    }

    void everyShowing_readsTheFiguresAgain() {
        GuiFixture fx;
        kelvarin::ui::Form1& form = fx.openWindow();
        form.startUp();
        const std::string memInfo = fx.root() + "/meminfo";
        form.setMemInfoPath(memInfo);

        // In use is (8192 - 2048) / 8192 = 75%. The expected text also pads the thousands to two
        // digits, giving 08,192.
        writeMemInfo(memInfo, "8192", "2048");
        const Seen first = showAbout(form);
        QCOMPARE(first.line6, QStringLiteral("Physical Memory Available to Windows:  08,192 KB"));
        QCOMPARE(first.line7, QStringLiteral("Physical Memory Currently In Use:  75%"));

        // The file changes under the same path while the window stays open, so figures kept from
        // the first showing would fail here. Half of the total is available, hence 50%.
        writeMemInfo(memInfo, "25165824", "12582912");
        const Seen second = showAbout(form);
        QCOMPARE(second.line6, QStringLiteral("Physical Memory Available to Windows:  25,165,824 KB"));
        QCOMPARE(second.line7, QStringLiteral("Physical Memory Currently In Use:  50%"));
        // Eight digits of KB are not cut off at the box's edge.
        QVERIFY(second.linesFit);
    }
};

// Generates main() with a QApplication. The moc include below is needed because the Q_OBJECT class
// is defined in a source file.
QTEST_MAIN(AboutBoxTest)
#include "about_box_test.moc"
