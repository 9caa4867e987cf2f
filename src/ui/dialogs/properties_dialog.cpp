#include "ui/dialogs/properties_dialog.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "common/text.h"
#include "listing/file_properties.h"
#include "ui/dialogs/dialog_frame.h"
#include "ui/widgets/program_icon.h"
#include "ui/widgets/twips.h"
#include "ui/widgets/window_placement.h"

namespace kelvarin::ui {

namespace {

QLabel* PanelLabel(QWidget* panel, const QString& name, int left, int top, int width) {
    auto* label = new QLabel(panel);
    label->setObjectName(name);
    label->setAutoFillBackground(true);
    QPalette colours = label->palette();
    colours.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    colours.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0xC0));
    label->setPalette(colours);
    label->setTextFormat(Qt::PlainText);
    PlaceInTwips(label, left, top, width, 195);
    return label;
}

// Twips of the layout that the fitting below works from.
constexpr int kFormWidth = 5175;
constexpr int kFormHeight = 3060;
constexpr int kPanelHeight = 2235;
constexpr int kValueLeft = 1680;
constexpr int kValueWidth = 3400;
constexpr int kRowHeight = 195;
constexpr int kOkTop = 2520;
constexpr int kOkWidth = 1095;
// Kept free beside a widened value column: the margin and the window's borders.
constexpr int kRightRoom = 300;
// Pixels a label needs beyond its text's advance.
constexpr int kTextSlack = 4;

// The widest run of a text that word wrapping cannot break.
int WidestWord(const QFontMetrics& metrics, const QString& text) {
    int widest = 0;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        widest = std::max(widest, metrics.horizontalAdvance(word));
    }
    return widest;
}

}  // namespace

Form4::Form4(const Session& session, QWidget* parent) : QDialog(parent) {
    SetUpFixedDialog(this, "Form4", QStringLiteral("Properties"), kFormWidth, kFormHeight);
    setWindowIcon(PropertiesIcon());

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Picture1"));
    panel->setAutoFillBackground(true);
    QPalette white = panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    panel->setPalette(white);
    PlaceInTwips(panel, 0, 0, kFormWidth, kPanelHeight);
    for (const PropertyRow& row : kPropertyRows) {
        QLabel* caption = PanelLabel(panel, QStringLiteral("Label1_%1").arg(row.captionLabel), 50, row.top, 1515);
        caption->setText(QString::fromUtf8(row.caption.data(), static_cast<qsizetype>(row.caption.size())));
        values_[row.valueLabel] =
            PanelLabel(panel, QStringLiteral("lblValue_%1").arg(row.valueLabel), kValueLeft, row.top, kValueWidth);
    }

    panel_ = panel;
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("Command1"));
    ok_->setDefault(true);
    PlaceInTwips(ok_, 2040, kOkTop, kOkWidth, 375);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);

    CenterOnScreen(this);
    PointAtButton(ok_);
    const PropertyValues texts = SelectedFileProperties(session.state(), session.locale());
    for (int i = 0; i < kPropertyCount; ++i) {
        const QString text = QString::fromStdString(texts[static_cast<std::size_t>(i)]);
        values_[i]->setText(text);
        // The tip shows a value whole even where the screen is too narrow for it.
        values_[i]->setToolTip(text.trimmed());
    }
    fitValues();
}

void Form4::fitValues() {
    // A word too wide for its label (a long path) widens the value column,
    // as far as the screen allows; longer texts wrap onto further lines and
    // push the rows below them down.
    int valueWidth = TwipsToPixelsX(kValueWidth);
    const QScreen* shown = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    const int widest =
        shown != nullptr ? shown->availableGeometry().width() - TwipsToPixelsX(kValueLeft + kRightRoom) : 0;
    for (QLabel* value : values_) {
        valueWidth =
            std::max(valueWidth, std::min(widest, WidestWord(value->fontMetrics(), value->text()) + kTextSlack));
    }
    const int extraWidth = valueWidth - TwipsToPixelsX(kValueWidth);

    int pushedDown = 0;
    for (const PropertyRow& row : kPropertyRows) {
        QLabel* value = values_[row.valueLabel];
        auto* caption = panel_->findChild<QLabel*>(QStringLiteral("Label1_%1").arg(row.captionLabel));
        const int oneLine = TwipsToPixelsY(kRowHeight);
        const bool fits = value->fontMetrics().horizontalAdvance(value->text()) + kTextSlack <= valueWidth;
        value->setWordWrap(!fits);
        const int height = fits ? oneLine : std::max(oneLine, value->heightForWidth(valueWidth));
        const int top = TwipsToPixelsY(row.top) + pushedDown;
        value->setGeometry(TwipsToPixelsX(kValueLeft), top, valueWidth, height);
        caption->move(caption->x(), top);
        pushedDown += height - oneLine;
    }
    if (extraWidth == 0 && pushedDown == 0) return;
    const int width = TwipsToPixelsX(kFormWidth) + extraWidth;
    panel_->resize(width, TwipsToPixelsY(kPanelHeight) + pushedDown);
    ok_->move((width - ok_->width()) / 2, TwipsToPixelsY(kOkTop) + pushedDown);
    setFixedSize(width, TwipsToPixelsY(kFormHeight) + pushedDown);
}

QString Form4::value(int index) const { return values_[index]->text(); }

void ShowPropertiesOf(Session& session, const std::string& nameCell, QWidget* parent) {
    if (TrimRight(nameCell).empty()) return;
    session.state().selectedFileName = nameCell;
    Form4 form4(session, parent);
    form4.exec();
}

}  // namespace kelvarin::ui
