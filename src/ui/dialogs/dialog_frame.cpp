#include "ui/dialogs/dialog_frame.h"

#include "ui/widgets/fonts.h"
#include "ui/widgets/layout_builder.h"
#include "ui/widgets/program_icon.h"
#include "ui/widgets/twips.h"

namespace kelvarin::ui {

void SetUpFixedDialog(QDialog* dialog, const layouts::Window& layout, int extraHeight) {
    dialog->setObjectName(LayoutText(layout.name));
    dialog->setWindowTitle(LayoutText(layout.caption));
    // A dialog window owned by the main window stays out of the task bar.
    // The customize hint keeps to the buttons named: no minimise, maximise
    // or context-help button.
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint);
    dialog->setWindowIcon(ProgramIcon());
    dialog->setFont(PlainFont());
    dialog->setFixedSize(TwipsToPixelsX(layout.width), TwipsToPixelsY(layout.height + extraHeight));
}

}  // namespace kelvarin::ui
