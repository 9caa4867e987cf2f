#include "ui/dialogs/properties_dialog.h"

#include <QLabel>
#include <QPushButton>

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

}  // namespace

Form4::Form4(const Session& session, QWidget* parent) : QDialog(parent) {
    SetUpFixedDialog(this, "Form4", QStringLiteral("Properties"), 5175, 3060);
    setWindowIcon(PropertiesIcon());

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Picture1"));
    panel->setAutoFillBackground(true);
    QPalette white = panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    panel->setPalette(white);
    PlaceInTwips(panel, 0, 0, 5175, 2235);
    for (const PropertyRow& row : kPropertyRows) {
        QLabel* caption = PanelLabel(panel, QStringLiteral("Label1_%1").arg(row.captionLabel), 50, row.top, 1515);
        caption->setText(QString::fromUtf8(row.caption.data(), static_cast<qsizetype>(row.caption.size())));
        values_[row.valueLabel] =
            PanelLabel(panel, QStringLiteral("lblValue_%1").arg(row.valueLabel), 1680, row.top, 3400);
    }

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setDefault(true);
    PlaceInTwips(ok, 2040, 2520, 1095, 375);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    CenterOnScreen(this);
    PointAtButton(ok);
    const PropertyValues texts = SelectedFileProperties(session.state(), session.locale());
    for (int i = 0; i < kPropertyCount; ++i) {
        const QString text = QString::fromStdString(texts[static_cast<std::size_t>(i)]);
        values_[i]->setText(text);
        // A long path or version string is cut by its label; the tip shows it whole.
        values_[i]->setToolTip(text.trimmed());
    }
}

QString Form4::value(int index) const { return values_[index]->text(); }

void ShowPropertiesOf(Session& session, const std::string& nameCell, QWidget* parent) {
    if (TrimRight(nameCell).empty()) return;
    session.state().selectedFileName = nameCell;
    Form4 form4(session, parent);
    form4.exec();
}

}  // namespace kelvarin::ui
