#pragma once

#include <vector>

#include "flows/front_end.h"
#include "listing/scan.h"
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
    // Action Undo Save: after a Yes/No question naming the time of the save
    // it returns to, the newest baseline kept in the history becomes the
    // baseline again (the one it replaces is kept in turn) and the listing
    // shows it. Unsaved scan results are given up with it.
    void undoSave();
    // The change report's Accept Selected, while the report of the last scan
    // is up: takes the changes in report rows `rows` into the baseline, then
    // removes them from the report, which shows the changes that remain.
    // Rows past the changes are passed over.
    void acceptReportRows(Grid& report, std::vector<int> rows);
    // A report row's tooltip: the probable rename it is part of, or empty.
    std::string reportRowNote(const Grid& report, int row) const;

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
    RowOpening openProperties(const std::string& nameCell, const std::string& openName = {});

    Session& session_;
    FrontEnd& frontEnd_;
    bool saveEnabled_ = false;
    // The scan whose report is up, for Accept Selected.
    ScanResult* shownScan_ = nullptr;
};

}  // namespace kelvarin::flows
