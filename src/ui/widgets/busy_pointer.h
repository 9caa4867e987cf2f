#pragma once

#include <QApplication>

namespace kelvarin::ui {

// Shows the busy pointer for one scope; the normal pointer returns at its end,
// however the scope is left.
class BusyPointer {
  public:
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

}  // namespace kelvarin::ui
