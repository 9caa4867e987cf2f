#pragma once

#include <memory>
#include <string>

#include "common/program_state.h"
#include "platform/grid.h"

namespace kelvarin::flows {

class PrintDocument;

enum class Answer { Yes, No, Cancel };

// What the window flows ask of a window program: its questions, messages and
// the few views a flow opens. The Qt and the Win32 windows implement it; the
// flows themselves live once, in Controller. Every text is in the system's
// character set, as the core holds it. Modal calls return when the user has
// answered or closed the window they opened.
class FrontEnd {
  public:
    virtual ~FrontEnd() = default;

    // Message boxes captioned with the program's title.
    virtual bool askYesNo(const std::string& question) = 0;  // question icon; true on Yes
    virtual Answer askYesNoCancel(const std::string& question) = 0;
    virtual void warn(const std::string& text) = 0;    // warning icon, OK
    virtual void inform(const std::string& text) = 0;  // information icon, OK

    // Busy pointer on (true) or back to normal (false); the flows pair them.
    virtual void setBusy(bool busy) = 0;
    // The Save button and the Action menu's Save item.
    virtual void setSaveEnabled(bool enabled) = 0;
    // Marks the option button of `choice` without running the switch again.
    virtual void selectOption(DirectoryChoice choice) = 0;
    // The summary line under the listing.
    virtual void showSummary(const std::string& text) = 0;

    // The "Scanning . . ." box: shown without waiting (pending events are let
    // through once, so that it paints), closed after the listing is refreshed.
    virtual void showScanningIndicator() = 0;
    virtual void closeScanningIndicator() = 0;
    // The change report over the scan's rows, modally; returns when it is closed.
    virtual void showChangeReport(Grid& report) = 0;
    // The Properties dialog for the program state's selected file name, modally,
    // over whichever window is in front.
    virtual void showProperties() = 0;

    // Replaces the clipboard's text.
    virtual void putOnClipboard(const std::string& text) = 0;
    // Opens the default printer (or what stands in for it) for one document;
    // null when the user called printing off.
    virtual std::unique_ptr<PrintDocument> openPrintDocument() = 0;
};

}  // namespace kelvarin::flows
