#pragma once

#include <string>

#include "common/display_locale.h"
#include "win32/layout_window.h"

namespace kelvarin::win32 {

// The About box with the machine's physical memory (GlobalMemoryStatusEx,
// read when the box is made).
class Form6 : public LayoutWindow {
  public:
    Form6(HWND mainWindow, const DisplayLocale& locale);
    // Shows it modally below and right of the main window's corner.
    void run();

  private:
    void widenForMemory(const std::wstring& total);

    HWND mainWindow_;
};

}  // namespace kelvarin::win32
