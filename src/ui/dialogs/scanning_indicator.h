#pragma once

#include <QDialog>

namespace kelvarin::ui {

// The small "Scanning . . ." box that stays up while a scan runs.
class Form3 : public QDialog {
    Q_OBJECT
  public:
    explicit Form3(QWidget* parent);

    // Shows the box and paints it before returning: the scan that follows
    // lets no events through, so a box painted later would stay a hole.
    // Waits (a second at most) for the window manager to map it first.
    void showPainted();
};

}  // namespace kelvarin::ui
