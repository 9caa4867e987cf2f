#pragma once

#include <QDialog>

namespace kelvarin::ui {

// The small "Scanning . . ." box that stays up while a scan runs.
class Form3 : public QDialog {
    Q_OBJECT
  public:
    explicit Form3(QWidget* parent);
};

}  // namespace kelvarin::ui
