#include "output/clipboard_copy.h"

#include <QClipboard>
#include <QGuiApplication>

#include "listing/grid_lines.h"
#include "ui/widgets/busy_pointer.h"
#include "ui/widgets/message_boxes.h"

namespace kelvarin::output {

void CopyGrid(const Grid& grid) {
    ui::BusyPointer busy;
    QGuiApplication::clipboard()->setText(ui::FromSystemText(GridText(grid)), QClipboard::Clipboard);
}

}  // namespace kelvarin::output
