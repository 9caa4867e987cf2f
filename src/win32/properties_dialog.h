#pragma once

#include "listing/session.h"
#include "win32/layout_window.h"

namespace kelvarin::win32 {

// The Properties dialog of the program state's selected file: path, time,
// size and the version-information strings.
class Form4 : public LayoutWindow {
  public:
    Form4(Session& session, HWND owner);
    // Shows it modally, centred, the pointer on OK.
    void run();
};

}  // namespace kelvarin::win32
