/*
 * Passes the main window's clicks, menu commands and grid activations to the flow controller, and
 * carries out what the controller asks back: questions, messages, button states, the summary,
 * dialogs and the scanning indicator. The constructor builds the controls from the layout table
 * through the base class and then looks up the handles that the later methods use, so it must
 * finish before the controller calls back. Dialogs are local objects that live as long as their
 * run() call, while the scanning indicator is a member that spans two calls.
 */
#include "win32/main_window.h"

#include "common/text.h"
#include "layouts/main_window_layout.h"
#include "layouts/scanning_indicator_layout.h"
#include "win32/about_box.h"
#include "win32/change_report.h"
#include "win32/clipboard_text.h"
#include "win32/gdi_print_document.h"
#include "win32/help_file.h"
#include "win32/message_boxes.h"
#include "win32/properties_dialog.h"
#include "win32/text.h"

namespace kelvarin::win32 {

// The base class takes the listing's grid first; the controller then receives *this before the
// handles below are set, so its construction must not call back into the window.
Form1::Form1(Session& session)
    : LayoutWindow(layouts::kForm1, nullptr, &session.listing()), session_(session), controller_(session, *this) {
    scanButton_ = control("Command1");
    saveButton_ = control("Command3");
    windowsOption_ = control("Option1");
    systemOption_ = control("Option2");
    summaryLabel_ = control("Label6");
    grid()->onActivate = [this](int row) { controller_.openListingRow(row); };
}

Form1::~Form1() = default;

void Form1::startUp() {
    centre();
    // Shown and painted before the controller starts, because UpdateWindow paints at once instead
    // of waiting for the message loop, which is not being served while startUp() runs.
    ShowWindow(hwnd(), SW_SHOW);
    UpdateWindow(hwnd());
    SetFocus(grid()->hwnd());
    pointAt(scanButton_);
    controller_.startUp();
}

HWND Form1::dialogParent() const {
    HWND modal = FrontModal();
    return modal != nullptr ? modal : hwnd();
}

bool Form1::askYesNo(const std::string& question) {
    // A box that fails returns 0, which counts as No here.
    return ShowMessageBox(dialogParent(), question, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

flows::Answer Form1::askYesNoCancel(const std::string& question) {
    switch (ShowMessageBox(dialogParent(), question, MB_YESNOCANCEL | MB_ICONQUESTION)) {
        case IDYES:
            return flows::Answer::Yes;
        case IDNO:
            return flows::Answer::No;
        // Esc, the close box and a box that could not be shown (0) all end as Cancel.
        default:
            return flows::Answer::Cancel;
    }
}

// A message may name a file whose name holds control bytes: shown escaped,
// as the command-line tool shows them.
void Form1::warn(const std::string& text) { ShowMessageBox(dialogParent(), Escaped(text), MB_OK | MB_ICONWARNING); }

void Form1::inform(const std::string& text) { ShowMessageBox(dialogParent(), text, MB_OK | MB_ICONINFORMATION); }

void Form1::setBusy(bool busy) { SetBusy(busy); }

void Form1::setSaveEnabled(bool enabled) {
    EnableWindow(saveButton_, enabled);
    // The menu item is a separate object from the button, found by the same id its WM_COMMAND
    // carries.
    EnableMenuItem(GetMenu(hwnd()), kMenuCommandBase + static_cast<int>(layouts::Command::Save),
                   MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

void Form1::selectOption(DirectoryChoice choice) {
    const bool windows = choice == DirectoryChoice::Windows;
    // BM_SETCHECK neither clears the other button of the group nor sends BN_CLICKED, so both are
    // set here and switchTo() is not triggered again.
    SendMessageW(windowsOption_, BM_SETCHECK, windows ? BST_CHECKED : BST_UNCHECKED, 0);
    SendMessageW(systemOption_, BM_SETCHECK, windows ? BST_UNCHECKED : BST_CHECKED, 0);
}

void Form1::showSummary(const std::string& text) { setLabelText(summaryLabel_, FromSystemText(text)); }

void Form1::showScanningIndicator() {
    scanningIndicator_ = std::make_unique<LayoutWindow>(layouts::kForm3, hwnd());
    scanningIndicator_->keepArrowPointer();
    scanningIndicator_->centre();
    // On the screen before the scan holds the thread until it is done.
    scanningIndicator_->showPainted();
}

void Form1::closeScanningIndicator() { scanningIndicator_.reset(); }

void Form1::showChangeReport(Grid& report) {
    Form2 form2(report, controller_, hwnd());
    form2.run();
}

void Form1::showProperties() {
    Form4 form4(session_, dialogParent());
    form4.run();
}

void Form1::putOnClipboard(const std::string& text) {
    // An empty string means success.
    const std::string failure = PutOnClipboard(hwnd(), text);
    if (!failure.empty()) warn(failure);
}

std::unique_ptr<flows::PrintDocument> Form1::openPrintDocument() { return OpenPrintDocument(dialogParent()); }

void Form1::onCommand(int id, int code) {
    // BN_CLICKED is 0 and an accelerator sends 1; other codes, such as a focus change, are no
    // command.
    if (code != BN_CLICKED && code != 1) return;
    const HWND source = GetDlgItem(hwnd(), id);
    // The default button (Scan) is IDOK and the cancel button (Exit) IDCANCEL.
    if (id == IDOK) {
        controller_.scan();
    } else if (id == IDCANCEL) {
        onClose();
    } else if (source == saveButton_) {
        controller_.save();
    } else if (source == windowsOption_) {
        controller_.switchTo(DirectoryChoice::Windows);
    } else if (source == systemOption_) {
        controller_.switchTo(DirectoryChoice::System);
    }
}

void Form1::onMenu(layouts::Command command) {
    switch (command) {
        case layouts::Command::Scan:
            controller_.scan();
            break;
        case layouts::Command::Save:
            controller_.save();
            break;
        case layouts::Command::UndoSave:
            controller_.undoSave();
            break;
        case layouts::Command::Copy:
            controller_.copy(session_.listing());
            break;
        case layouts::Command::Print:
            controller_.print(session_.listing());
            break;
        case layouts::Command::Exit:
            onClose();
            break;
        case layouts::Command::HelpContents:
            showHelpContents();
            break;
        case layouts::Command::About:
            showAbout();
            break;
        case layouts::Command::AcceptSelected:
        case layouts::Command::None:
            break;
    }
}

void Form1::onClose() {
    // The controller can refuse, and the window then stays open. Otherwise it is hidden, not
    // destroyed, and the posted quit ends the message loop.
    if (!controller_.closeRequested()) return;
    ShowWindow(hwnd(), SW_HIDE);
    if (quitOnClose_) PostQuitMessage(0);
}

void Form1::showHelpContents() {
    const std::wstring failure = OpenHelpFile(hwnd(), helpDirectory_);
    if (!failure.empty()) ShowMessageBox(hwnd(), failure, MB_OK | MB_ICONWARNING);
}

void Form1::showAbout() {
    // Made afresh for each showing, so the memory figures are current.
    Form6 form6(hwnd(), session_.locale());
    form6.run();
}

}  // namespace kelvarin::win32
