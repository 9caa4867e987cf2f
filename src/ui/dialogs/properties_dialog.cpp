#include "ui/dialogs/properties_dialog.h"

#include <QLabel>
#include <QPushButton>

#include "common/placement.h"
#include "layouts/properties_layout.h"
#include "listing/file_properties.h"
#include "ui/dialogs/dialog_frame.h"
#include "ui/widgets/layout_builder.h"
#include "ui/widgets/program_icon.h"
#include "ui/widgets/window_placement.h"

namespace kelvarin::ui {

Form4::Form4(const Session& session, QWidget* parent) : QDialog(parent) {
    SetUpFixedDialog(this, layouts::kForm4);
    setWindowIcon(PropertiesIcon());
    BuildControls(this, layouts::kForm4);
    for (const PropertyRow& row : kPropertyRows) {
        values_[row.valueLabel] = findChild<QLabel*>(QStringLiteral("lblValue_%1").arg(row.valueLabel));
    }
    auto* ok = findChild<QPushButton*>(QStringLiteral("Command1"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    CenterOnScreen(this);
    PointAtButton(this, ok, kNoMenuOffset);
    const PropertyValues texts = SelectedFileProperties(session.state(), session.locale());
    for (int i = 0; i < kPropertyCount; ++i) {
        const QString text = QString::fromStdString(texts[static_cast<std::size_t>(i)]);
        values_[i]->setText(text);
        // A long path or version string is cut by its label; the tip shows it whole.
        values_[i]->setToolTip(text.trimmed());
    }
}

QString Form4::value(int index) const { return values_[index]->text(); }

}  // namespace kelvarin::ui
