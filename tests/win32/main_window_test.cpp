// The Win32 windows driven in-process under a real (X) display: commands sent
// to the main window, modal boxes answered from a thread timer, the list
// views' rows read back through the views themselves.
#include "win32/main_window.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <windows.h>
#include <winspool.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/path_join.h"
#include "layouts/window_layout.h"
#include "support/temp_directory.h"
#include "support/time_zone.h"

namespace kelvarin::win32 {
namespace {

using testsupport::MakeFile;
using testsupport::TempDirectory;
using Lines = std::vector<std::string>;

constexpr std::int64_t kT = 857764628;

std::string Narrow(const std::wstring& text) {
    std::string bytes;
    for (wchar_t c : text) bytes += c < 0x80 ? static_cast<char>(c) : '?';
    return bytes;
}

std::string TextOf(HWND window) {
    wchar_t buffer[1024] = {};
    GetWindowTextW(window, buffer, 1024);
    return Narrow(buffer);
}

std::string ClassOf(HWND window) {
    wchar_t buffer[128] = {};
    GetClassNameW(window, buffer, 128);
    return Narrow(buffer);
}

// The rows of a list view as it shows them, cells joined by "|".
Lines RowsOf(HWND view) {
    Lines rows;
    const int columns = Header_GetItemCount(ListView_GetHeader(view));
    const int count = ListView_GetItemCount(view);
    for (int row = 0; row < count; ++row) {
        std::string line;
        for (int column = 0; column < columns; ++column) {
            wchar_t cell[256] = {};
            ListView_GetItemText(view, row, column, cell, 256);
            if (column > 0) line += '|';
            line += Narrow(cell);
        }
        rows.push_back(line);
    }
    return rows;
}

// The texts of a message box: its static controls' non-empty texts.
std::string BoxText(HWND box) {
    std::string text;
    EnumChildWindows(
        box,
        [](HWND child, LPARAM out) -> BOOL {
            if (ClassOf(child) == "Static" && !TextOf(child).empty())
                *reinterpret_cast<std::string*>(out) += TextOf(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&text));
    return text;
}

void Press(HWND window, int id) {
    PostMessageW(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(window, id)));
}

// What the user does with the modal windows that open, in order: each step
// gets the window in front and says what it saw. A window no step expects is
// logged as unexpected and closed, so the test fails naming it.
struct ModalScript {
    std::deque<std::function<std::string(HWND)>> steps;
    Lines seen;
};
ModalScript* g_script = nullptr;

HWND FrontModal() {
    HWND found = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM out) -> BOOL {
            // Owned, shown and taking input: a message box or a modal layout
            // window (the scanning indicator is never in front of a loop).
            if (IsWindowVisible(window) && IsWindowEnabled(window) && GetWindow(window, GW_OWNER) != nullptr) {
                *reinterpret_cast<HWND*>(out) = window;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    if (g_script == nullptr) return;
    HWND front = FrontModal();
    if (front == nullptr) return;
    // Window handles are reused, so the mark is on the window itself.
    if (GetPropW(front, L"KelvarinTestAnswered") != nullptr) return;
    SetPropW(front, L"KelvarinTestAnswered", reinterpret_cast<HANDLE>(1));
    if (g_script->steps.empty()) {
        g_script->seen.push_back("unexpected: " + TextOf(front) + ": " + BoxText(front));
        Press(front, ClassOf(front) == "#32770" ? IDCANCEL : IDOK);
        if (ClassOf(front) == "#32770") Press(front, IDOK);
        return;
    }
    auto step = std::move(g_script->steps.front());
    g_script->steps.pop_front();
    g_script->seen.push_back(step(front));
}

// A message box: checks it is captioned "Kelvarin", logs its text, presses `button`.
std::function<std::string(HWND)> Box(int button) {
    return [button](HWND box) {
        const std::string seen = (TextOf(box) == "Kelvarin" ? "" : "caption " + TextOf(box) + ": ") + BoxText(box);
        Press(box, button);
        return seen;
    };
}

// The change report: logs its rows up to the last non-blank one, then OK.
std::string ReadReportAndClose(HWND report) {
    std::string seen = "report:";
    HWND view = FindWindowExW(report, nullptr, WC_LISTVIEWW, nullptr);
    for (const std::string& row : RowsOf(view)) {
        if (row.find_first_not_of("| ") != std::string::npos) seen += " [" + row + "]";
    }
    Press(report, IDOK);
    return seen;
}

class MainWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        testsupport::UseUtc();
        std::filesystem::create_directory(windows);
        std::filesystem::create_directory(system);
        std::filesystem::create_directory(data);
        MakeFile(windows + "/win.ini", 10, kT);
        MakeFile(windows + "/user.dat", 20, kT);
        MakeFile(system + "/kernel.dll", 30, kT);
        g_script = &script;
        timer = SetTimer(nullptr, 0, 20, Tick);
    }
    void TearDown() override {
        KillTimer(nullptr, timer);
        g_script = nullptr;
        form1.reset();
        session.reset();
    }

    // A fresh program over the directories, started.
    Form1& start() {
        form1.reset();
        ProgramState state;
        state.windowsDirectory = windows;
        state.systemDirectory = system;
        state.programDirectory = data;
        session = std::make_unique<Session>(state);
        form1 = std::make_unique<Form1>(*session);
        form1->setQuitOnClose(false);
        form1->startUp();
        return *form1;
    }
    // Runs a command of the main window as a click or a menu item does.
    void click(const char* name) {
        SendMessageW(form1->hwnd(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(form1->control(name)), BN_CLICKED),
                     reinterpret_cast<LPARAM>(form1->control(name)));
    }
    void menu(layouts::Command command) {
        SendMessageW(form1->hwnd(), WM_COMMAND, MAKEWPARAM(kMenuCommandBase + static_cast<int>(command), 0), 0);
    }
    // A scan that finds a NEW file, its report closed: Save is enabled.
    void scanNewFile() {
        MakeFile(windows + "/added.txt", 7, kT);
        script.steps.push_back(ReadReportAndClose);
        click("Command1");
        ASSERT_EQ(script.seen, (Lines{"report: [ADDED.TXT|        7||03/07/97  07:57:08 PM|NEW]"}));
        ASSERT_TRUE(IsWindowEnabled(form1->control("Command3")));
        script.seen.clear();
    }
    bool checked(const char* option) { return SendMessageW(form1->control(option), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    long baselineSize(const std::string& name) {
        std::error_code error;
        const auto size = std::filesystem::file_size(JoinPath(data, name), error);
        return error ? -1 : static_cast<long>(size);
    }

    TempDirectory root;
    const std::string windows = root / "windows";
    const std::string system = root / "system";
    const std::string data = root / "data";
    ModalScript script;
    UINT_PTR timer = 0;
    std::unique_ptr<Session> session;
    std::unique_ptr<Form1> form1;
};

TEST_F(MainWindow, scanReportSave_showsTheRowsTheReportAndSavesTheBaseline) {
    start();
    EXPECT_EQ(RowsOf(form1->control("Grid1")),
              (Lines{"USER.DAT|       20||03/07/97  07:57:08 PM", "WIN.INI|       10||03/07/97  07:57:08 PM"}));
    EXPECT_EQ(TextOf(form1->control("Label6")), "2 Files [.MB]");
    EXPECT_FALSE(IsWindowEnabled(form1->control("Command3")));
    EXPECT_EQ(script.seen, Lines{});

    scanNewFile();
    EXPECT_EQ(TextOf(form1->control("Label6")), "3 Files [.MB]");
    click("Command3");
    EXPECT_FALSE(IsWindowEnabled(form1->control("Command3")));
    EXPECT_EQ(baselineSize("windows.bsl"), 80L * 4);

    script.steps.push_back(Box(IDOK));
    click("Command1");
    EXPECT_EQ(script.seen, (Lines{"There have been no changes to your Windows directory."}));
}

// The switch offers to save the results first: Yes saves them, No drops them.
TEST_F(MainWindow, switchToSystem_offersToSaveTheWindowsResults) {
    struct Case {
        int answer;
        long windowsBaseline;
    };
    for (const Case& c : {Case{IDYES, 80L * 4}, Case{IDNO, 80L * 3}}) {
        SCOPED_TRACE(c.answer == IDYES ? "Yes" : "No");
        std::filesystem::remove(JoinPath(data, "windows.bsl"));
        std::filesystem::remove(JoinPath(data, "system.bsl"));
        std::filesystem::remove(windows + "/added.txt");
        start();
        scanNewFile();
        script.steps.push_back(Box(c.answer));
        click("Option2");
        EXPECT_EQ(script.seen, (Lines{"Do you wish to save the current Kelvarin?"}));
        script.seen.clear();
        EXPECT_TRUE(checked("Option2"));
        EXPECT_FALSE(checked("Option1"));
        EXPECT_EQ(RowsOf(form1->control("Grid1")), (Lines{"KERNEL.DLL|       30||03/07/97  07:57:08 PM"}));
        EXPECT_EQ(baselineSize("windows.bsl"), c.windowsBaseline);
        EXPECT_FALSE(IsWindowEnabled(form1->control("Command3")));
    }
}

TEST_F(MainWindow, closeWithUnsavedResults_cancelKeepsTheWindowNoClosesIt) {
    start();
    scanNewFile();
    script.steps.push_back(Box(IDCANCEL));
    SendMessageW(form1->hwnd(), WM_CLOSE, 0, 0);
    EXPECT_EQ(script.seen, (Lines{"Do you wish to save the current Kelvarin?"}));
    EXPECT_TRUE(IsWindowVisible(form1->hwnd()));

    script.steps.push_back(Box(IDNO));
    click("Command2");  // Exit
    EXPECT_FALSE(IsWindowVisible(form1->hwnd()));
    EXPECT_EQ(baselineSize("windows.bsl"), 80L * 3);
}

// The view asks for the cells it shows: the longest listing a baseline holds
// is there at once, its last row included.
TEST_F(MainWindow, longestListing_showsEveryRow) {
    start();
    Grid& listing = session->listing();
    listing.refill(32767);
    listing.setCell(32766, 0, "LAST.DLL");
    HWND view = form1->control("Grid1");
    EXPECT_EQ(ListView_GetItemCount(view), 32767);
    wchar_t cell[64] = {};
    ListView_GetItemText(view, 32766, 0, cell, 64);
    EXPECT_EQ(Narrow(cell), "LAST.DLL");
}

// The clipboard's CF_UNICODETEXT (as ASCII) and CF_TEXT.
std::pair<std::string, std::string> ClipboardTexts() {
    std::pair<std::string, std::string> texts;
    if (!OpenClipboard(nullptr)) return texts;
    if (HANDLE unicode = GetClipboardData(CF_UNICODETEXT)) {
        texts.first = Narrow(static_cast<const wchar_t*>(GlobalLock(unicode)));
        GlobalUnlock(unicode);
    }
    if (HANDLE ansi = GetClipboardData(CF_TEXT)) {
        texts.second = static_cast<const char*>(GlobalLock(ansi));
        GlobalUnlock(ansi);
    }
    CloseClipboard();
    return texts;
}

TEST_F(MainWindow, copy_putsTheListingOnTheClipboardInCrLfLines) {
    start();
    menu(layouts::Command::Copy);
    const std::string expected =
        "USER.DAT       2003/07/97  07:57:08 PM\r\n"
        "WIN.INI       1003/07/97  07:57:08 PM\r\n";
    EXPECT_EQ(ClipboardTexts(), std::make_pair(expected, expected));
}

TEST_F(MainWindow, copyInTheReport_putsItsLinesBlankRowsIncludedOnTheClipboard) {
    start();
    MakeFile(windows + "/added.txt", 7, kT);
    script.steps.push_back([](HWND report) {
        SendMessageW(report, WM_COMMAND, MAKEWPARAM(kMenuCommandBase + static_cast<int>(layouts::Command::Copy), 0), 0);
        Press(report, IDOK);
        return std::string("report copied");
    });
    click("Command1");
    EXPECT_EQ(script.seen, Lines{"report copied"});
    const std::string expected = "ADDED.TXT        703/07/97  07:57:08 PM\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n";
    EXPECT_EQ(ClipboardTexts().first, expected);
}

// The static texts of a window in creation order, joined by "|".
std::string StaticTexts(HWND window) {
    std::string texts;
    EnumChildWindows(
        window,
        [](HWND child, LPARAM out) -> BOOL {
            auto& joined = *reinterpret_cast<std::string*>(out);
            if (ClassOf(child) != "Static") return TRUE;
            if (!joined.empty()) joined += '|';
            joined += TextOf(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&texts));
    return texts;
}

TEST_F(MainWindow, listingRowOpened_showsItsPropertiesOverTheMainWindow) {
    start();
    HWND view = form1->control("Grid1");
    script.steps.push_back([](HWND properties) {
        const std::string seen = TextOf(properties) + ": " + StaticTexts(properties);
        Press(properties, IDOK);
        return seen;
    });
    // A double click on the second row, as the mouse makes it.
    RECT row{};
    ListView_GetItemRect(view, 1, &row, LVIR_LABEL);
    const LPARAM at = MAKELPARAM(row.left + 4, (row.top + row.bottom) / 2);
    SendMessageW(view, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(view, WM_LBUTTONUP, 0, at);
    SendMessageW(view, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    SendMessageW(view, WM_LBUTTONUP, 0, at);
    ASSERT_EQ(script.seen.size(), 1u);
    // The path in the directory's own spelling.
    EXPECT_EQ(script.seen[0],
              "Properties:  File Name| " + windows +
                  "\\win.ini| File Date/Time| Mar 07, 1997 at 7:57 PM"
                  "| File Size| 10 bytes (0K)| Company Name|| File Description|Not a program file, or does "
                  "not contain version info.| File Version|| Internal Name|| Legal Copyright|| Original File "
                  "Name|");
}

TEST_F(MainWindow, about_showsTheMemoryLines) {
    start();
    script.steps.push_back([](HWND about) {
        const std::string seen = TextOf(about) + ": " + StaticTexts(about);
        Press(about, IDOK);
        return seen;
    });
    menu(layouts::Command::About);
    ASSERT_EQ(script.seen.size(), 1u);
    EXPECT_NE(script.seen[0].find("|Physical Memory Available to Windows:  "), std::string::npos) << script.seen[0];
    EXPECT_NE(script.seen[0].find(" KB|Physical Memory Currently In Use:  "), std::string::npos) << script.seen[0];
    EXPECT_EQ(script.seen[0].rfind("About Kelvarin: ", 0), 0u) << script.seen[0];
}

TEST_F(MainWindow, helpWithoutItsFile_warnsNamingThePath) {
    start();
    form1->setHelpDirectory(data);
    script.steps.push_back(Box(IDOK));
    menu(layouts::Command::HelpContents);
    EXPECT_EQ(script.seen, (Lines{"Cannot find the help file " + data + "\\kelvarin.html."}));
}

TEST_F(MainWindow, print_withoutAPrinter_warnsWithTheReason) {
    DWORD needed = 0;
    DWORD count = 0;
    EnumPrintersW(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 4, nullptr, 0, &needed, &count);
    // A real printer would print: this case is for a prefix without one.
    if (needed > 0) GTEST_SKIP() << "a printer is installed";
    start();
    // Wine offers no printer here, not even one printing to a file.
    script.steps.push_back(Box(IDOK));
    menu(layouts::Command::Print);
    EXPECT_EQ(script.seen, (Lines{"Cannot print: no printer is installed."}));
}

// Runs what is queued through the program's own pre-translation.
void Pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (!LayoutWindow::PreTranslate(message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

// Enter is Scan (the default button) even from the listing, Alt+S picks
// SYSTEM by its mnemonic, Esc is Exit (the cancel button).
TEST_F(MainWindow, keys_enterScansAltSSwitchesEscExits) {
    start();
    HWND listing = form1->control("Grid1");
    SetFocus(listing);
    script.steps.push_back(Box(IDOK));
    PostMessageW(listing, WM_KEYDOWN, VK_RETURN, 0);
    Pump();
    EXPECT_EQ(script.seen, (Lines{"There have been no changes to your Windows directory."}));

    PostMessageW(listing, WM_SYSCHAR, 's', LPARAM{1} << 29);
    Pump();
    EXPECT_TRUE(checked("Option2"));
    EXPECT_EQ(RowsOf(listing), (Lines{"KERNEL.DLL|       30||03/07/97  07:57:08 PM"}));

    PostMessageW(listing, WM_KEYDOWN, VK_ESCAPE, 0);
    Pump();
    EXPECT_FALSE(IsWindowVisible(form1->hwnd()));
}

// Keys pressed as the user presses them, through the system's input queue.
void PressKeys(std::initializer_list<WORD> keys) {
    std::vector<INPUT> inputs;
    for (WORD key : keys) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
        inputs.push_back(input);
    }
    for (auto key = keys.end(); key != keys.begin();) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = *--key;
        input.ki.dwFlags = KEYEVENTF_KEYUP;
        inputs.push_back(input);
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    for (int i = 0; i < 10; ++i) {
        Pump();
        Sleep(10);
    }
}

TEST_F(MainWindow, ctrlS_savesThroughTheMenusShortcut) {
    start();
    scanNewFile();
    SetForegroundWindow(form1->hwnd());
    SetFocus(form1->control("Grid1"));
    PressKeys({VK_CONTROL, 'S'});
    EXPECT_FALSE(IsWindowEnabled(form1->control("Command3")));
    EXPECT_EQ(baselineSize("windows.bsl"), 80L * 4);
}

// Undo Save asks naming the time of the save it returns to, then lists that baseline.
TEST_F(MainWindow, undoSave_asksThenListsTheBaselineItReturnsTo) {
    start();
    testsupport::SetModificationTime(JoinPath(data, "windows.bsl"), 1012345678);  // 2002-01-29T23:07:58
    scanNewFile();
    click("Command3");
    ASSERT_EQ(baselineSize("windows.bsl"), 80L * 4);

    script.steps.push_back(Box(IDYES));
    menu(layouts::Command::UndoSave);
    EXPECT_EQ(script.seen, (Lines{"Do you wish to return to the baseline saved 01/29/02  11:07:58 PM?"}));
    EXPECT_EQ(baselineSize("windows.bsl"), 80L * 3);
    EXPECT_EQ(ListView_GetItemCount(form1->control("Grid1")), 2);
    EXPECT_FALSE(IsWindowEnabled(form1->control("Command3")));
}

// Accept Selected takes the chosen row into the baseline; the report keeps the rest.
TEST_F(MainWindow, acceptSelected_leavesTheOtherChangesInTheReport) {
    start();
    start();
    std::filesystem::remove(windows + "/user.dat");
    MakeFile(windows + "/added.txt", 7, kT);
    script.steps.push_back([](HWND report) {
        HWND view = FindWindowExW(report, nullptr, WC_LISTVIEWW, nullptr);
        const auto named = [view] {
            std::string seen;
            for (int row = 0; row < ListView_GetItemCount(view); ++row) {
                wchar_t name[64] = {};
                wchar_t status[16] = {};
                ListView_GetItemText(view, row, 0, name, 64);
                ListView_GetItemText(view, row, 4, status, 16);
                std::string cell = Narrow(name);
                cell.erase(cell.find_last_not_of(' ') + 1);
                if (!cell.empty()) seen += " " + cell + "|" + Narrow(status);
            }
            return seen;
        };
        std::string seen = "before:" + named();
        // ADDED.TXT, the NEW row.
        ListView_SetItemState(view, 1, LVIS_SELECTED, LVIS_SELECTED);
        SendMessageW(report, WM_COMMAND,
                     MAKEWPARAM(kMenuCommandBase + static_cast<int>(layouts::Command::AcceptSelected), 0), 0);
        seen += "; after:" + named();
        Press(report, IDOK);
        return seen;
    });
    click("Command1");
    EXPECT_EQ(script.seen, (Lines{"before: USER.DAT|MISSING ADDED.TXT|NEW; after: USER.DAT|MISSING"}));
    EXPECT_TRUE(IsWindowEnabled(form1->control("Command3")));
    EXPECT_EQ(baselineSize("windows.bsl"), 80L * 4) << "the accepted row is appended";
}

}  // namespace
}  // namespace kelvarin::win32
