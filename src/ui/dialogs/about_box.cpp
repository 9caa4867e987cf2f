#include "ui/dialogs/about_box.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "common/memory_lines.h"
#include "platform/memory_status.h"
#include "ui/dialogs/dialog_frame.h"
#include "ui/widgets/busy_pointer.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/layout_controls.h"
#include "ui/widgets/message_boxes.h"
#include "ui/widgets/twips.h"
#include "ui/widgets/window_placement.h"

namespace kelvarin::ui {

namespace {

// Offset of the box from the main window's top-left corner, in twips.
constexpr int kOffsetRight = 2150;
constexpr int kOffsetDown = 2000;

// The distributor's lines: the project's own, no real firm or number.
const QString kDistributor = QStringLiteral("The Kelvarin Project");
const QString kStreet = QStringLiteral("100 Example Lane, Suite 0");
const QString kTown = QStringLiteral("Anytown, AN 00000");
const QString kTelephone = QStringLiteral("(555) 010-0142");
const QString kCopyright = QStringLiteral("Copyright \u00A9 2026 The Kelvarin Project");

QLabel* Text(QWidget* parent, const char* name, const QString& text, int left, int top, const QColor& colour) {
    QLabel* label = FittedLabel(parent, name, text, left, top);
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, colour);
    label->setPalette(colours);
    return label;
}

// Labels whose font is set after creation are sized again to their text.
void Refit(QLabel* label, const QFont& font) {
    label->setFont(font);
    label->adjustSize();
}

}  // namespace

Form6::Form6(QWidget* mainWindow, const std::string& memInfoPath, const DisplayLocale& locale) : QDialog(mainWindow) {
    BusyPointer busy;
    SetUpFixedDialog(this, "Form6", QStringLiteral("About Kelvarin"), 4815, 4290);
    const QIcon icon = mainWindow->windowIcon();
    setWindowIcon(icon);

    auto* picture1 = new QLabel(this);
    picture1->setObjectName(QStringLiteral("Picture1"));
    picture1->setPixmap(icon.pixmap(TwipsToPixelsX(480), TwipsToPixelsY(480)));
    picture1->setAutoFillBackground(true);
    QPalette grey = picture1->palette();
    grey.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    picture1->setPalette(grey);
    picture1->adjustSize();
    MoveInTwips(picture1, 240, 180);

    Refit(Text(this, "Label2", QStringLiteral("Kelvarin\u2122  V1.0"), 840, 240, Qt::red),
          LayoutFont("Times New Roman", 18, /*bold=*/true));
    Text(this, "Label3", QStringLiteral("Distributed Exclusively by"), 960, 735, Qt::black);
    Refit(Text(this, "Label9", kDistributor, 960, 960, Qt::blue), LayoutFont("Times New Roman", 15.75, /*bold=*/true));
    Text(this, "Label4", kStreet, 1000, 1320, Qt::blue);
    Text(this, "Label11", kTown, 1000, 1560, Qt::blue);
    QLabel* label12 = Text(this, "Label12", kTelephone, 960, 1830, Qt::blue);
    QFont bold = label12->font();
    bold.setBold(true);
    label12->setFont(bold);
    label12->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Centred across the width of the rule below.
    PlaceInTwips(label12, 960, 1830, 3660, 255);
    Text(this, "Label5", kCopyright, 960, 2535, Qt::black);

    BorderedStrip(this, "Label8", 960, 2835, 3660, 45);

    label6_ = Text(this, "Label6", QString(), 960, 3015, Qt::blue);
    label7_ = Text(this, "Label7", QString(), 960, 3315, Qt::blue);
    PlaceInTwips(label6_, 960, 3015, 3855, 255);
    PlaceInTwips(label7_, 960, 3315, 3855, 255);
    showMemory(memInfoPath, locale);

    command1_ = new QPushButton(QStringLiteral("OK"), this);
    command1_->setObjectName(QStringLiteral("Command1"));
    command1_->setDefault(true);
    PlaceInTwips(command1_, 3480, 3720, 1095, 375);
    connect(command1_, &QPushButton::clicked, this, &QDialog::accept);

    // Not centred and not kept on the screen: moving it before it is shown
    // also stops QDialog from re-centring it over its parent.
    move(mainWindow->pos() + QPoint(TwipsToPixelsX(kOffsetRight), TwipsToPixelsY(kOffsetDown)));
    PointAtButton(command1_);
}

void Form6::showMemory(const std::string& memInfoPath, const DisplayLocale& locale) {
    const MemoryStatus memory = ReadMemoryStatus(memInfoPath);
    label6_->setText(FromSystemText(MemoryAvailableLine(memory.totalPhysicalBytes, locale)));
    label7_->setText(FromSystemText(MemoryInUseLine(memory.percentInUse)));
    // The layout has room for a five- or six-digit figure of KB; a machine
    // with gigabytes needs more, and the box widens rather than cut it off.
    const int needed = std::max(label6_->sizeHint().width(), label7_->sizeHint().width());
    if (needed > label6_->width()) {
        label6_->resize(needed, label6_->height());
        label7_->resize(needed, label7_->height());
        setFixedWidth(std::max(width(), label6_->x() + needed + TwipsToPixelsX(120)));
    }
}

}  // namespace kelvarin::ui
