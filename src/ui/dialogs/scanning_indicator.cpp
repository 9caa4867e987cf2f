#include "ui/dialogs/scanning_indicator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QThread>

#include "ui/dialogs/dialog_frame.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/layout_controls.h"
#include "ui/widgets/message_boxes.h"
#include "ui/widgets/twips.h"
#include "ui/widgets/window_placement.h"

namespace kelvarin::ui {

namespace {

// How long the box waits to be mapped before it paints anyway.
constexpr int kMapWaitMs = 1000;

}  // namespace

Form3::Form3(QWidget* parent) : QDialog(parent) {
    SetUpFixedDialog(this, "Form3", kProgramTitle, 4230, 870);
    setCursor(Qt::ArrowCursor);
    BorderedStrip(this, "Label2", 0, 0, 4215, 40);
    QLabel* label = FittedLabel(this, "Label1", QStringLiteral("Scanning . . ."), 1560, 320);
    label->setFont(LayoutFont("Arial", 11.25, /*bold=*/true, /*italic=*/true));
    label->adjustSize();
    CenterOnScreen(this);
}

void Form3::showPainted() {
    show();
    // Paint that reaches the window before the window manager has mapped it
    // is lost; user input waits until the scan is over.
    QElapsedTimer waited;
    waited.start();
    while (!IsPlaced(this) && waited.elapsed() < kMapWaitMs) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (!IsPlaced(this)) QThread::msleep(2);
    }
    repaint();
    // Hands the painted box to the display server now, not after the scan.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace kelvarin::ui
