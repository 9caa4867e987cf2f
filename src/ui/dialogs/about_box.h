#pragma once

#include <QDialog>
#include <string>

#include "common/display_locale.h"

class QLabel;
class QPushButton;

namespace kelvarin::ui {

// The About box: title, distributor, and the machine's physical memory read
// at the moment it is created. Shown modally; OK closes it and its owner
// destroys it, so every showing is a fresh box with fresh figures.
class Form6 : public QDialog {
    Q_OBJECT
  public:
    // `mainWindow` gives the icon and the position; the memory figures come
    // from the /proc/meminfo-style file at `memInfoPath`.
    Form6(QWidget* mainWindow, const std::string& memInfoPath, const DisplayLocale& locale);

  private:
    void showMemory(const std::string& memInfoPath, const DisplayLocale& locale);

    QLabel* memoryTotalLabel_ = nullptr;
    QLabel* memoryInUseLabel_ = nullptr;
    QPushButton* okButton_ = nullptr;
};

}  // namespace kelvarin::ui
