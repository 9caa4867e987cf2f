// The windows under a real X server and window manager (run through
// with_x_server.sh): what the offscreen platform cannot show — frames, the
// pointer's real position and what is on the screen while a scan runs.
#include <QAction>
#include <QCursor>
#include <QLabel>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QWindow>
#include <QtTest>
#include <chrono>
#include <csignal>
#include <thread>

#include "ui/dialogs/change_report.h"
#include "ui/grid_clicks.h"
#include "ui/gui_fixture.h"
#include "ui/modal_answers.h"
#include "ui/widgets/grid_model.h"
#include "ui/widgets/grid_view.h"
#include "ui/widgets/twips.h"
#include "ui/widgets/window_placement.h"

using kelvarin::test::DoubleClickRow;
using kelvarin::test::FindButton;
using kelvarin::test::GuiFixture;
using kelvarin::test::ModalAnswers;

namespace {

// 60 twips right of the button's centre, in pixels.
int PointerShift() { return kelvarin::ui::TwipsToPixelsX(60); }

// Where the pointer should rest on `button`, as the screen has it.
QPoint ButtonTarget(QWidget* button) {
    return button->mapToGlobal(button->rect().center()) + QPoint(PointerShift(), 0);
}

bool Near(const QPoint& a, const QPoint& b, int slack) {
    return std::abs(a.x() - b.x()) <= slack && std::abs(a.y() - b.y()) <= slack;
}

QString Describe(const QPoint& p) { return QStringLiteral("(%1,%2)").arg(p.x()).arg(p.y()); }

// Waits until the window manager has mapped and framed `window` and the
// window has been placed on its frame (centred, the pointer on its button),
// so that no placement still pending moves the pointer later.
bool WaitFramed(QWidget* window) {
    return QTest::qWaitFor(
        [window] {
            return window->windowHandle() != nullptr && window->windowHandle()->isExposed() &&
                   window->frameGeometry() != window->geometry() && kelvarin::ui::IsPlaced(window);
        },
        30000);
}

// The pointer rests on the button: within its rectangle, on its centre 60
// twips to the right (a pixel of rounding either way).
#define VERIFY_POINTER_ON(button)                                                                 \
    do {                                                                                          \
        QWidget* b_ = (button);                                                                   \
        QTRY_VERIFY2(Near(QCursor::pos(), ButtonTarget(b_), 1),                                   \
                     qPrintable(QStringLiteral("pointer %1, button centre+60 twips %2")           \
                                    .arg(Describe(QCursor::pos()), Describe(ButtonTarget(b_))))); \
        QVERIFY(QRect(b_->mapToGlobal(QPoint(0, 0)), b_->size()).contains(QCursor::pos()));       \
    } while (false)

// The frame the window manager added, centred on the screen.
#define VERIFY_FRAME_CENTRED(window)                                                                        \
    do {                                                                                                    \
        QWidget* w_ = (window);                                                                             \
        const QPoint screenCentre = w_->screen()->geometry().center();                                      \
        QTRY_VERIFY2(Near(w_->frameGeometry().center(), screenCentre, 2),                                   \
                     qPrintable(QStringLiteral("frame centre %1, screen centre %2")                         \
                                    .arg(Describe(w_->frameGeometry().center()), Describe(screenCentre)))); \
    } while (false)

}  // namespace

class DesktopWindowsTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        if (QGuiApplication::platformName() != QStringLiteral("xcb")) QSKIP("needs an X server");
    }

    void mainWindow_frameCentredAndPointerOnScan() {
        GuiFixture fx;
        GuiFixture::writeFile(fx.windowsDir() + "/keep.ini", 10);
        kelvarin::ui::Form1& form = fx.openWindow();
        form.startUp();
        QVERIFY(WaitFramed(&form));
        VERIFY_FRAME_CENTRED(&form);
        VERIFY_POINTER_ON(FindButton(&form, "Command1"));
    }

    // While the scan runs no events are handled, so what the screen shows
    // then is what was painted before it started.
    void scanningIndicator_isPaintedWhileTheScanRuns() {
        GuiFixture fx;
        for (int i = 0; i < 40; ++i) GuiFixture::writeFile(fx.windowsDir() + "/file" + std::to_string(i) + ".dll", 10);
        kelvarin::ui::Form1& form = fx.openWindow();
        form.startUp();
        QVERIFY(WaitFramed(&form));
        VERIFY_FRAME_CENTRED(&form);
        GuiFixture::writeFile(fx.windowsDir() + "/fresh.exe", 30);

        QImage onScreen;
        QImage painted;
        QRect where;
        bool indicatorOverGrid = false;
        QString windowProperties;
        auto grabIndicator = [&] {
            if (!onScreen.isNull()) return;
            auto* indicator = form.findChild<QDialog*>(QStringLiteral("Form3"));
            if (indicator == nullptr) return;
            auto* label = indicator->findChild<QLabel*>(QStringLiteral("Label1"));
            where = QRect(label->mapToGlobal(QPoint(0, 0)), label->size());
            const QRect grid(form.listingView()->mapToGlobal(QPoint(0, 0)), form.listingView()->size());
            indicatorOverGrid = grid.contains(where);
            onScreen = form.screen()->grabWindow(0, where.x(), where.y(), where.width(), where.height()).toImage();
            painted = label->grab().toImage();
            QProcess xprop;
            xprop.start(QStringLiteral("xprop"),
                        {QStringLiteral("-id"), QString::number(indicator->winId()),
                         QStringLiteral("_NET_WM_ALLOWED_ACTIONS"), QStringLiteral("_MOTIF_WM_HINTS")});
            xprop.waitForFinished();
            windowProperties = QString::fromLatin1(xprop.readAllStandardOutput());
            if (qEnvironmentVariableIsSet("KELVARIN_SHOTS")) {
                form.screen()->grabWindow(0).save(qEnvironmentVariable("KELVARIN_SHOTS") + "/scanning.png");
            }
        };
        // The listing is refilled in the middle of the scan, after the indicator is up.
        kelvarin::ui::GridModel* model = form.listingView()->gridModel();
        connect(model, &kelvarin::ui::GridModel::structureChanged, this, grabIndicator);
        connect(model, &QAbstractItemModel::dataChanged, this, grabIndicator);

        // A busy window manager maps the box a while after it is shown:
        // openbox is held for a moment, as a loaded desktop would be.
        const pid_t manager = qEnvironmentVariableIntValue("KELVARIN_WINDOW_MANAGER_PID");
        if (manager <= 0) QSKIP("the window manager's process is not known");
        QCOMPARE(kill(manager, SIGSTOP), 0);
        std::thread resume([manager] {
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            kill(manager, SIGCONT);
        });
        ModalAnswers answers;
        answers.accept();
        FindButton(&form, "Command1")->click();
        resume.join();
        QVERIFY(answers.allAnswered());
        QVERIFY2(!onScreen.isNull(), "the scan did not refill the listing while the indicator was up");
        QVERIFY(indicatorOverGrid);
        // The window manager is asked for no minimise or maximise button or
        // function (Motif hints: functions, then decorations).
        const QRegularExpression hints(QStringLiteral("_MOTIF_WM_HINTS\\S* = 0x(\\w+), 0x(\\w+), 0x(\\w+)"));
        const QRegularExpressionMatch motif = hints.match(windowProperties);
        QVERIFY2(motif.hasMatch(), qPrintable(windowProperties));
        constexpr unsigned kMinimiseFunction = 0x08, kMaximiseFunction = 0x10;
        constexpr unsigned kMinimiseButton = 0x20, kMaximiseButton = 0x40;
        QCOMPARE(motif.captured(2).toUInt(nullptr, 16) & (kMinimiseFunction | kMaximiseFunction | 1u), 0u);
        QCOMPARE(motif.captured(3).toUInt(nullptr, 16) & (kMinimiseButton | kMaximiseButton | 1u), 0u);
        QVERIFY2(!windowProperties.contains(QStringLiteral("_NET_WM_ACTION_MAXIMIZE")), qPrintable(windowProperties));
        // The screen shows the label as it paints itself: "Scanning . . ." on
        // the box's own background, not the grid beneath it.
        const QImage a = onScreen.convertToFormat(QImage::Format_RGB32);
        const QImage b = painted.convertToFormat(QImage::Format_RGB32).scaled(a.size());
        int differing = 0;
        int dark = 0;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                if (a.pixel(x, y) != b.pixel(x, y)) ++differing;
                if (qGray(a.pixel(x, y)) < 96) ++dark;
            }
        }
        QVERIFY2(
            differing == 0,
            qPrintable(
                QStringLiteral("%1 of %2 pixels differ from the label's").arg(differing).arg(a.width() * a.height())));
        QVERIFY2(dark > 20, "no text on the screen where the indicator's label is");
        // 42 rows need the vertical bar; its room comes out of the blank end
        // of the time column, which no text reaches, so nothing scrolls across.
        QTRY_VERIFY(form.listingView()->verticalScrollBar()->isVisible());
        QVERIFY(!form.listingView()->horizontalScrollBar()->isVisible());
    }

    void changeReport_tenRowsWithoutScrollBarsFrameCentredPointerOnOk() {
        GuiFixture fx;
        kelvarin::ui::Form1& form = fx.openWindow();
        form.startUp();
        QVERIFY(WaitFramed(&form));
        GuiFixture::writeFile(fx.windowsDir() + "/fresh.exe", 30);

        bool checked = false;
        ModalAnswers answers;
        answers.then([&](QWidget* modal) {
            auto* report = qobject_cast<kelvarin::ui::Form2*>(modal);
            QVERIFY(report != nullptr);
            QVERIFY(WaitFramed(report));
            VERIFY_FRAME_CENTRED(report);
            VERIFY_POINTER_ON(FindButton(report, "Command1"));
            kelvarin::ui::GridView* view = report->reportView();
            QCOMPARE(view->model()->rowCount(), 10);
            QVERIFY(!view->verticalScrollBar()->isVisible());
            QVERIFY(!view->horizontalScrollBar()->isVisible());
            // Every row whole inside the grid.
            QVERIFY(view->visualRect(view->model()->index(9, 0)).bottom() < view->viewport()->height());
            checked = true;
            report->accept();
        });
        FindButton(&form, "Command1")->click();
        QVERIFY(answers.allAnswered());
        QVERIFY(checked);
    }

    void propertiesAndAbout_pointerOnOkPropertiesCentred() {
        GuiFixture fx;
        GuiFixture::writeFile(fx.windowsDir() + "/keep.ini", 10);
        kelvarin::ui::Form1& form = fx.openWindow();
        form.startUp();
        QVERIFY(WaitFramed(&form));

        QStringList shown;
        ModalAnswers answers;
        auto check = [&](QWidget* modal) {
            QVERIFY(WaitFramed(modal));
            // Properties is centred; the About box sits off the main window's corner.
            if (modal->objectName() == QStringLiteral("Form4")) VERIFY_FRAME_CENTRED(modal);
            VERIFY_POINTER_ON(FindButton(modal, "Command1"));
            shown << modal->objectName();
            qobject_cast<QDialog*>(modal)->accept();
        };
        answers.then(check);
        DoubleClickRow(form.listingView(), 0);
        answers.then(check);
        form.findChild<QAction*>(QStringLiteral("mnuHelpItem2"))->trigger();
        QVERIFY(answers.allAnswered());
        QCOMPARE(shown, QStringList({"Form4", "Form6"}));
    }
};

QTEST_MAIN(DesktopWindowsTest)
#include "desktop_windows_test.moc"
