#include "ui/dialogs/scanning_indicator.h"

#include <QFrame>
#include <QLabel>

#include "ui/dialogs/dialog_frame.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/message_boxes.h"
#include "ui/widgets/twips.h"
#include "ui/widgets/window_placement.h"

namespace kelvarin::ui {

Form3::Form3(QWidget* parent) : QDialog(parent) {
    SetUpFixedDialog(this, "Form3", kProgramTitle, 4230, 870);
    setCursor(Qt::ArrowCursor);
    auto* strip = new QFrame(this);
    strip->setObjectName(QStringLiteral("Label2"));
    strip->setFrameShape(QFrame::Box);
    strip->setFrameShadow(QFrame::Sunken);
    PlaceInTwips(strip, 0, 0, 4215, 40);

    auto* label = new QLabel(QStringLiteral("Scanning . . ."), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setFont(LayoutFont("Arial", 11.25, /*bold=*/true, /*italic=*/true));
    label->adjustSize();
    MoveInTwips(label, 1560, 320);
    CenterOnScreen(this);
}

}  // namespace kelvarin::ui
