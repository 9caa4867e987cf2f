#pragma once

#include <QMessageBox>
#include <QString>
#include <string>

#include "common/program_title.h"

class QWidget;

namespace kelvarin::ui {

// The program's title, the caption of every message box.
inline const QString kProgramTitle =
    QString::fromUtf8(kelvarin::kProgramTitle.data(), static_cast<qsizetype>(kelvarin::kProgramTitle.size()));

void ShowWarning(QWidget* parent, const QString& text);
void ShowWarning(QWidget* parent, const std::string& text);
void ShowInformation(QWidget* parent, const QString& text);
QMessageBox::StandardButton AskQuestion(QWidget* parent, const QString& text, QMessageBox::StandardButtons buttons);

// Core texts are bytes in the system's character set (names may be any bytes).
QString FromSystemText(const std::string& text);

}  // namespace kelvarin::ui
