#include "ui/dialogs/about_box.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "common/memory_lines.h"
#include "common/placement.h"
#include "layouts/about_box_layout.h"
#include "platform/memory_status.h"
#include "ui/dialogs/dialog_frame.h"
#include "ui/widgets/busy_pointer.h"
#include "ui/widgets/layout_builder.h"
#include "ui/widgets/message_boxes.h"
#include "ui/widgets/twips.h"
#include "ui/widgets/window_placement.h"

namespace kelvarin::ui {

Form6::Form6(QWidget* mainWindow, const std::string& memInfoPath, const DisplayLocale& locale) : QDialog(mainWindow) {
    BusyPointer busy;
    SetUpFixedDialog(this, layouts::kForm6);
    const QIcon icon = mainWindow->windowIcon();
    setWindowIcon(icon);

    BuildControls(this, layouts::kForm6);
    auto* picture = findChild<QLabel*>(QStringLiteral("Picture1"));
    const TwipsRect& pictureRect = layouts::FindControl(layouts::kForm6, "Picture1")->rect;
    picture->setPixmap(icon.pixmap(TwipsToPixelsX(pictureRect.width), TwipsToPixelsY(pictureRect.height)));
    picture->adjustSize();
    memoryTotalLabel_ = findChild<QLabel*>(QStringLiteral("Label6"));
    memoryInUseLabel_ = findChild<QLabel*>(QStringLiteral("Label7"));
    showMemory(memInfoPath, locale);
    okButton_ = findChild<QPushButton*>(QStringLiteral("Command1"));
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);

    // Not centred and not kept on the screen: moving it before it is shown
    // also stops QDialog from re-centring it over its parent.
    move(mainWindow->pos() +
         QPoint(TwipsToPixelsX(layouts::kAboutOffsetRight), TwipsToPixelsY(layouts::kAboutOffsetDown)));
    PointAtButton(okButton_);
}

void Form6::showMemory(const std::string& memInfoPath, const DisplayLocale& locale) {
    const MemoryStatus memory = ReadMemoryStatus(memInfoPath);
    memoryTotalLabel_->setText(FromSystemText(MemoryAvailableLine(memory.totalPhysicalBytes, locale)));
    memoryInUseLabel_->setText(FromSystemText(MemoryInUseLine(memory.percentInUse)));
    // The layout has room for a five- or six-digit figure of KB; a machine
    // with gigabytes needs more, and the box widens rather than cut it off.
    const int needed = std::max(memoryTotalLabel_->sizeHint().width(), memoryInUseLabel_->sizeHint().width());
    if (needed > memoryTotalLabel_->width()) {
        memoryTotalLabel_->resize(needed, memoryTotalLabel_->height());
        memoryInUseLabel_->resize(needed, memoryInUseLabel_->height());
        setFixedWidth(std::max(width(), memoryTotalLabel_->x() + needed + TwipsToPixelsX(120)));
    }
}

}  // namespace kelvarin::ui
