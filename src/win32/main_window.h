#pragma once

#include <memory>
#include <string>

#include "flows/controller.h"
#include "flows/front_end.h"
#include "listing/session.h"
#include "platform/directory_queries.h"
#include "win32/layout_window.h"

namespace kelvarin::win32 {

// The main window: the listing of the watched directory, its summary, the
// directory choice and the commands. Its flows run in the core's Controller;
// the window is their Win32 front-end.
class Form1 : public LayoutWindow, public flows::FrontEnd {
  public:
    explicit Form1(Session& session);
    ~Form1() override;

    // Centres the window, shows it, rests the pointer on Scan and loads (or
    // on the first run creates) the Windows directory's baseline.
    void startUp();

    Session& session() { return session_; }
    flows::Controller& controller() { return controller_; }
    // Where Help finds kelvarin.html: beside the executable, whatever
    // --data-dir says.
    void setHelpDirectory(std::string directory) { helpDirectory_ = std::move(directory); }
    // Whether closing the window ends the message loop (the program's, not a test's).
    void setQuitOnClose(bool quit) { quitOnClose_ = quit; }

    // flows::FrontEnd
    bool askYesNo(const std::string& question) override;
    flows::Answer askYesNoCancel(const std::string& question) override;
    void warn(const std::string& text) override;
    void inform(const std::string& text) override;
    void setBusy(bool busy) override;
    void setSaveEnabled(bool enabled) override;
    void selectOption(DirectoryChoice choice) override;
    void showSummary(const std::string& text) override;
    void showScanningIndicator() override;
    void closeScanningIndicator() override;
    void showChangeReport(Grid& report) override;
    void showProperties() override;
    void putOnClipboard(const std::string& text) override;
    std::unique_ptr<flows::PrintDocument> openPrintDocument() override;

    void showHelpContents();
    void showAbout();

  protected:
    void onCommand(int id, int code) override;
    void onMenu(layouts::Command command) override;
    void onClose() override;

  private:
    // Message boxes and dialogs open over the window in front: the change
    // report while it is up, else this one.
    HWND dialogParent() const;

    Session& session_;
    flows::Controller controller_;
    HWND scanButton_ = nullptr;
    HWND saveButton_ = nullptr;
    HWND windowsOption_ = nullptr;
    HWND systemOption_ = nullptr;
    HWND summaryLabel_ = nullptr;
    std::unique_ptr<LayoutWindow> scanningIndicator_;
    std::string helpDirectory_ = ProgramDirectory();
    bool quitOnClose_ = true;
};

}  // namespace kelvarin::win32
