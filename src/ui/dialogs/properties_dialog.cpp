#include "ui/dialogs/properties_dialog.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "layouts/properties_layout.h"
#include "listing/file_properties.h"
#include "ui/dialogs/dialog_frame.h"
#include "ui/widgets/layout_builder.h"
#include "ui/widgets/program_icon.h"
#include "ui/widgets/twips.h"
#include "ui/widgets/window_placement.h"

namespace kelvarin::ui {

namespace {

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

const TwipsRect& LayoutRect(std::string_view name, int index = -1) {
    return layouts::FindControl(layouts::kForm4, name, index)->rect;
}

}  // namespace

Form4::Form4(const Session& session, QWidget* parent) : QDialog(parent) {
    SetUpFixedDialog(this, layouts::kForm4);
    setWindowIcon(PropertiesIcon());
    BuildControls(this, layouts::kForm4);
    panel_ = findChild<QWidget*>(QStringLiteral("Picture1"));
    for (const PropertyRow& row : kPropertyRows) {
        values_[row.valueLabel] = findChild<QLabel*>(QStringLiteral("lblValue_%1").arg(row.valueLabel));
    }
    ok_ = findChild<QPushButton*>(QStringLiteral("Command1"));
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);

    CenterOnScreen(this);
    PointAtButton(ok_);
    const PropertyValues texts = SelectedFileProperties(session.state(), session.locale());
    for (int i = 0; i < kPropertyCount; ++i) {
        const QString text = QString::fromStdString(texts[static_cast<std::size_t>(i)]);
        texts_[i] = text;
        values_[i]->setText(text);
        // The tip shows a value whole even where the screen is too narrow for it.
        values_[i]->setToolTip(text.trimmed());
    }
    fitValues();
}

void Form4::fitValues() {
    // The layout the fitting works from.
    const TwipsRect& valueRect = LayoutRect("lblValue", kPathValue);
    const TwipsRect& panelRect = LayoutRect("Picture1");
    const TwipsRect& okRect = LayoutRect("Command1");

    // A word too wide for its label (a long path) widens the value column,
    // as far as the screen allows; longer texts wrap onto further lines and
    // push the rows below them down.
    int valueWidth = TwipsToPixelsX(valueRect.width);
    const QScreen* shown = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    const int widest =
        shown != nullptr ? shown->availableGeometry().width() - TwipsToPixelsX(valueRect.left + kRightRoom) : 0;
    for (QLabel* value : values_) {
        valueWidth =
            std::max(valueWidth, std::min(widest, WidestWord(value->fontMetrics(), value->text()) + kTextSlack));
    }
    const int extraWidth = valueWidth - TwipsToPixelsX(valueRect.width);

    int pushedDown = 0;
    for (const PropertyRow& row : kPropertyRows) {
        QLabel* value = values_[row.valueLabel];
        auto* caption = panel_->findChild<QLabel*>(QStringLiteral("Label1_%1").arg(row.captionLabel));
        const int oneLine = TwipsToPixelsY(valueRect.height);
        const bool fits = value->fontMetrics().horizontalAdvance(value->text()) + kTextSlack <= valueWidth;
        value->setWordWrap(!fits);
        const QString& text = texts_[row.valueLabel];
        if (!fits && text.startsWith(QLatin1Char(' '))) {
            // Wrapping drops the blank a value starts with from every line
            // but the first: an indent of one blank keeps all of them in line.
            value->setIndent(value->fontMetrics().horizontalAdvance(QLatin1Char(' ')));
            value->setText(text.mid(1));
        }
        const int height = fits ? oneLine : std::max(oneLine, value->heightForWidth(valueWidth));
        const int top = TwipsToPixelsY(row.top) + pushedDown;
        value->setGeometry(TwipsToPixelsX(valueRect.left), top, valueWidth, height);
        caption->move(caption->x(), top);
        pushedDown += height - oneLine;
    }
    if (extraWidth == 0 && pushedDown == 0) return;
    const int width = TwipsToPixelsX(layouts::kForm4.width) + extraWidth;
    panel_->resize(width, TwipsToPixelsY(panelRect.height) + pushedDown);
    ok_->move((width - ok_->width()) / 2, TwipsToPixelsY(okRect.top) + pushedDown);
    setFixedSize(width, TwipsToPixelsY(layouts::kForm4.height) + pushedDown);
}

QString Form4::value(int index) const { return texts_[index]; }

}  // namespace kelvarin::ui
