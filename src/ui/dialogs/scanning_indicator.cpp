#include "ui/dialogs/scanning_indicator.h"

#include "layouts/scanning_indicator_layout.h"
#include "ui/dialogs/dialog_frame.h"
#include "ui/widgets/layout_builder.h"
#include "ui/widgets/window_placement.h"

namespace kelvarin::ui {

Form3::Form3(QWidget* parent) : QDialog(parent) {
    SetUpFixedDialog(this, layouts::kForm3);
    setCursor(Qt::ArrowCursor);
    BuildControls(this, layouts::kForm3);
    CenterOnScreen(this);
}

}  // namespace kelvarin::ui
