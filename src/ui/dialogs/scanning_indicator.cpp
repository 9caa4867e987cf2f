#include "ui/dialogs/scanning_indicator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include "layouts/scanning_indicator_layout.h"
#include "ui/dialogs/dialog_frame.h"
#include "ui/widgets/layout_builder.h"
#include "ui/widgets/window_placement.h"

namespace kelvarin::ui {

namespace {

// How long the box waits to be mapped before it paints anyway.
constexpr int kMapWaitMs = 1000;
// How long the box must keep its place before it counts as settled: a window
// manager may still move a window it has just mapped, and what a move uncovers
// would stay unpainted while the scan handles no events.
constexpr int kSettledMs = 40;

}  // namespace

Form3::Form3(QWidget* parent) : QDialog(parent) {
    SetUpFixedDialog(this, layouts::kForm3);
    setCursor(Qt::ArrowCursor);
    BuildControls(this, layouts::kForm3);
    CenterOnScreen(this);
}

void Form3::showPainted() {
    show();
    // Paint that reaches the window before the window manager has mapped it
    // is lost; user input waits until the scan is over.
    QElapsedTimer waited;
    waited.start();
    QElapsedTimer still;
    still.start();
    QRect frame = frameGeometry();
    while (waited.elapsed() < kMapWaitMs) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (frameGeometry() != frame) {
            frame = frameGeometry();
            still.restart();
        }
        if (!IsPlaced(this)) still.restart();
        if (still.elapsed() >= kSettledMs) break;
        QThread::msleep(2);
    }
    repaint();
    // Hands the painted box to the display server now, not after the scan.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace kelvarin::ui
