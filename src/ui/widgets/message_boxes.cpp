#include "ui/widgets/message_boxes.h"

#include <QWidget>

#include "common/text.h"

namespace kelvarin::ui {

namespace {

QMessageBox::StandardButton Run(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                                QMessageBox::StandardButtons buttons) {
    QMessageBox box(icon, kProgramTitle, text, buttons, parent);
    // With standard buttons only, exec returns the value of the chosen one.
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

}  // namespace

void ShowWarning(QWidget* parent, const QString& text) { Run(parent, QMessageBox::Warning, text, QMessageBox::Ok); }

// A core message may name a file whose name holds control bytes: they are
// shown escaped, as the command-line tool shows them.
void ShowWarning(QWidget* parent, const std::string& text) { ShowWarning(parent, FromSystemText(Escaped(text))); }

void ShowInformation(QWidget* parent, const QString& text) {
    Run(parent, QMessageBox::Information, text, QMessageBox::Ok);
}

QMessageBox::StandardButton AskQuestion(QWidget* parent, const QString& text, QMessageBox::StandardButtons buttons) {
    return Run(parent, QMessageBox::Question, text, buttons);
}

QString FromSystemText(const std::string& text) {
    // Bytes that do not decode are replaced, so the result is for display and cannot reliably be
    // turned back into a file name.
    return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace kelvarin::ui
