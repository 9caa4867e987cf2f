#include "ui/dialogs/scanning_indicator.h"

#include <QLabel>

#include "ui/dialogs/dialog_frame.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/layout_controls.h"
#include "ui/widgets/message_boxes.h"
#include "ui/widgets/twips.h"
#include "ui/widgets/window_placement.h"

namespace kelvarin::ui {

Form3::Form3(QWidget* parent) : QDialog(parent) {
    SetUpFixedDialog(this, "Form3", kProgramTitle, 4230, 870);
    setCursor(Qt::ArrowCursor);
    BorderedStrip(this, "Label2", 0, 0, 4215, 40);
    QLabel* label = FittedLabel(this, "Label1", QStringLiteral("Scanning . . ."), 1560, 320);
    label->setFont(LayoutFont("Arial", 11.25, /*bold=*/true, /*italic=*/true));
    label->adjustSize();
    CenterOnScreen(this);
}

}  // namespace kelvarin::ui
