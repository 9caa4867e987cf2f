#pragma once

#include <QDialog>

#include "listing/session.h"

class QLabel;
class QPushButton;

namespace kelvarin::ui {

// The Properties dialog: path, time, size and version strings of the file
// named by the program state's selected file name, read from the file itself.
class Form4 : public QDialog {
    Q_OBJECT
  public:
    Form4(const Session& session, QWidget* parent);

    // The text of value label `index` (lblValue), as shown.
    QString value(int index) const;

  private:
    // Gives every value the room to show whole, growing the dialog.
    void fitValues();

    QWidget* panel_ = nullptr;
    QPushButton* ok_ = nullptr;
    QLabel* values_[9] = {};
    // The values as the rows were given them, leading blank included.
    QString texts_[9];
};

}  // namespace kelvarin::ui
