#include "ui/dialogs/dialog_frame.h"

#include "ui/widgets/fonts.h"
#include "ui/widgets/program_icon.h"
#include "ui/widgets/twips.h"

namespace kelvarin::ui {

void SetUpFixedDialog(QDialog* dialog, const char* objectName, const QString& caption, int widthTwips,
                      int heightTwips) {
    dialog->setObjectName(QString::fromLatin1(objectName));
    dialog->setWindowTitle(caption);
    // A dialog window owned by the main window stays out of the task bar.
    // The customize hint keeps to the buttons named: no minimise, maximise
    // or context-help button.
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint);
    dialog->setWindowIcon(ProgramIcon());
    dialog->setFont(PlainFont());
    dialog->setFixedSize(TwipsToPixelsX(widthTwips), TwipsToPixelsY(heightTwips));
}

}  // namespace kelvarin::ui
