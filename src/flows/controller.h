#pragma once

#include "flows/front_end.h"
#include "listing/session.h"

namespace kelvarin::flows {

// What activating a grid row did.
enum class RowOpening {
    Properties,   // the Properties dialog was shown and closed
    Nothing,      // a blank row names no file
    MissingFile,  // a report row of a file that has gone: the report's OK takes the focus
};

// The window flows, once for every front-end: each function is one command
// of the main window or the change report, run to its end over the session,
// reaching the user only through the front-end. The Save button's state, the
// program's only flag for unsaved results, is kept here.
class Controller {
  public:
    Controller(Session& session, FrontEnd& frontEnd);

    Session& session() { return session_; }
    bool saveEnabled() const { return saveEnabled_; }

    // Loads (or on the first run creates) the Windows directory's baseline.
    void startUp();
    // Scan: indicator, comparison, then the report when anything changed
    // (Save enabled once it is closed) or the no-changes message.
    void scan();
    // Save; does nothing while Save is disabled (a shortcut may still reach it).
    void save();
    // The option buttons: offers to save the directory being left, then shows
    // the chosen one's baseline (creating the System one on its first visit).
    // A save that fails calls the switch off and selects the option left.
    void switchTo(DirectoryChoice choice);
    // The close request; true when the window may close. A save that fails
    // keeps it open.
    bool closeRequested();

    RowOpening openListingRow(int row);
    RowOpening openReportRow(const Grid& report, int row);

    // Action Copy and Print, over the listing or the report.
    void copy(const Grid& grid);
    void print(const Grid& grid);

  private:
    void setSaveEnabled(bool enabled);
    void showSummary();
    void warnAll(const Session::Outcome& outcome);
    // Writes the listing as the baseline of `which` and disables Save; false
    // (after a warning, Save left as it was) when it could not be saved.
    bool saveBaseline(DirectoryChoice which);
    RowOpening openProperties(const std::string& nameCell);

    Session& session_;
    FrontEnd& frontEnd_;
    bool saveEnabled_ = false;
};

}  // namespace kelvarin::flows
