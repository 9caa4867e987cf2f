#pragma once

#include "flows/controller.h"
#include "win32/layout_window.h"

namespace kelvarin::win32 {

// The change report: the scan's rows, Copy and Print over them, and OK. A
// row opens its file's Properties.
class Form2 : public LayoutWindow {
  public:
    Form2(Grid& report, flows::Controller& controller, HWND owner);
    // Shows it modally, centred, the pointer on OK; returns when it is closed.
    void run();

  protected:
    void onMenu(layouts::Command command) override;

  private:
    Grid& report_;
    flows::Controller& controller_;
};

}  // namespace kelvarin::win32
