// The Win32 windows driven in-process under a real (X) display: commands sent
// to the main window, modal boxes answered from a thread timer, the list
// views' rows read back through the views themselves.
#include "win32/main_window.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <windows.h>
#include <shlwapi.h>
#include <winspool.h>

#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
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

// KELVARIN_SHOTS names a directory for pictures of the whole screen,
// `name`.bmp, to look at.
void SaveScreenshot(const char* name) {
    const char* shots = std::getenv("KELVARIN_SHOTS");
    if (shots == nullptr) return;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    HBITMAP whole = CreateCompatibleBitmap(screen, screenWidth, screenHeight);
    HGDIOBJ old = SelectObject(memory, whole);
    BitBlt(memory, 0, 0, screenWidth, screenHeight, screen, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    BITMAPINFO header{};
    header.bmiHeader = {sizeof(BITMAPINFOHEADER), screenWidth, -screenHeight, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    const int stride = (screenWidth * 3 + 3) & ~3;
    std::vector<char> data(static_cast<std::size_t>(stride) * screenHeight);
    GetDIBits(memory, whole, 0, screenHeight, data.data(), &header, DIB_RGB_COLORS);
    BITMAPFILEHEADER file{0x4D42, static_cast<DWORD>(sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) + data.size()),
                          0, 0, sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)};
    if (FILE* out = std::fopen((std::string(shots) + "/" + name + ".bmp").c_str(), "wb")) {
        std::fwrite(&file, sizeof(file), 1, out);
        std::fwrite(&header.bmiHeader, sizeof(BITMAPINFOHEADER), 1, out);
        std::fwrite(data.data(), 1, data.size(), out);
        std::fclose(out);
    }
    DeleteObject(whole);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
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

    // A fresh program over the directories (another Windows directory when
    // given), started.
    Form1& start(const std::string& windowsDirectory = {}) {
        form1.reset();
        ProgramState state;
        state.windowsDirectory = windowsDirectory.empty() ? windows : windowsDirectory;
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

// The summary starts 3450 twips from the client's left edge, 5040 down (230
// and 336 pixels at 96 dpi), whatever its text, and is as wide as it.
TEST_F(MainWindow, summary_placedAtItsCornerAndFittedToItsText) {
    start();
    if (form1->dpi().x != 96 || form1->dpi().y != 96) GTEST_SKIP() << "the pixel figures are for 96 dpi";
    HWND summary = form1->control("Label6");
    auto placed = [&] {
        RECT r;
        GetWindowRect(summary, &r);
        MapWindowPoints(nullptr, form1->hwnd(), reinterpret_cast<POINT*>(&r), 2);
        return r;
    };
    auto textWidth = [&] {
        wchar_t text[256] = {};
        GetWindowTextW(summary, text, 256);
        HDC dc = GetDC(summary);
        HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(summary, WM_GETFONT, 0, 0)));
        SIZE extent{};
        GetTextExtentPoint32W(dc, text, static_cast<int>(wcslen(text)), &extent);
        SelectObject(dc, old);
        ReleaseDC(summary, dc);
        return extent.cx;
    };
    EXPECT_EQ(TextOf(summary), "2 Files [.MB]");
    RECT r = placed();
    EXPECT_EQ(r.left, 230);
    EXPECT_EQ(r.top, 336);
    EXPECT_GE(r.right - r.left, textWidth());
    const long shortWidth = r.right - r.left;
    for (int i = 0; i < 10; ++i) MakeFile(windows + "/added" + std::to_string(i) + ".txt", 7, kT);
    script.steps.push_back([](HWND report) {
        Press(report, IDOK);
        return std::string("report");
    });
    click("Command1");
    EXPECT_EQ(TextOf(summary), "12 Files [.MB]");
    r = placed();
    EXPECT_EQ(r.left, 230);
    EXPECT_EQ(r.top, 336);
    EXPECT_GT(r.right - r.left, shortWidth);
    EXPECT_GE(r.right - r.left, textWidth());
}

// A message naming a path outside the ANSI code page shows the path as it
// is: the core's messages are UTF-8, not the code page's bytes.
TEST_F(MainWindow, messageNamingAPathOutsideTheCodePage_showsThePath) {
    const std::wstring gone = L"fen\u00eatre\u2603";
    std::string utf8;
    for (wchar_t c : gone) {
        if (c < 0x80) {
            utf8 += static_cast<char>(c);
        } else if (c < 0x800) {
            utf8 += static_cast<char>(0xC0 | (c >> 6));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            utf8 += static_cast<char>(0xE0 | (c >> 12));
            utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    std::filesystem::remove_all(windows);
    const std::string missing = root / utf8;
    std::wstring text;
    script.steps.push_back([&text](HWND box) {
        EnumChildWindows(
            box,
            [](HWND child, LPARAM out) -> BOOL {
                wchar_t buffer[1024] = {};
                GetWindowTextW(child, buffer, 1024);
                if (ClassOf(child) == "Static") *reinterpret_cast<std::wstring*>(out) += buffer;
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&text));
        Press(box, IDOK);
        return std::string("box");
    });
    start(missing);
    ASSERT_EQ(script.seen, Lines{"box"});
    EXPECT_NE(text.find(gone), std::wstring::npos) << Narrow(text);
}

void Pump();

// Moved to a screen of another DPI, the window is laid out again from its
// table: at 144 dpi the summary's corner (3450, 5040 twips) is at 345, 504
// pixels, the client area is 7020 twips (702 pixels) wide and the fonts are
// half as large again.
TEST_F(MainWindow, dpiChanged_laysTheWindowOutAgainFromItsTable) {
    start();
    HWND summary = form1->control("Label6");
    auto corner = [&] {
        RECT r;
        GetWindowRect(summary, &r);
        MapWindowPoints(nullptr, form1->hwnd(), reinterpret_cast<POINT*>(&r), 2);
        return std::make_pair(static_cast<int>(r.left), static_cast<int>(r.top));
    };
    auto fontHeight = [&] {
        LOGFONTW font{};
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(summary, WM_GETFONT, 0, 0)), sizeof(font), &font);
        return font.lfHeight;
    };
    RECT frame;
    GetWindowRect(form1->hwnd(), &frame);
    for (int dpi : {144, 96}) {
        SCOPED_TRACE(dpi);
        SendMessageW(form1->hwnd(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&frame));
        EXPECT_EQ(corner(), std::make_pair(MulDiv(3450, dpi, 1440), MulDiv(5040, dpi, 1440)));
        RECT client;
        GetClientRect(form1->hwnd(), &client);
        EXPECT_EQ(client.right, MulDiv(7020, dpi, 1440));
        // Arial 9.75 points.
        EXPECT_EQ(fontHeight(), -static_cast<LONG>(std::lround(9.75 * dpi / 72)));
        EXPECT_EQ(TextOf(summary), "2 Files [.MB]");
        UpdateWindow(form1->hwnd());
        Pump();
        SaveScreenshot(dpi == 144 ? "dpi144" : "dpi96");
    }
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
        SaveScreenshot("properties");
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
    // The path in upper case, as Windows names ignore case.
    std::string path = windows + "\\win.ini";
    for (char& c : path) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(script.seen[0],
              "Properties:  File Name| " + path +
                  "| File Date/Time| Mar 07, 1997 at 7:57 PM"
                  "| File Size| 10 bytes (0K)| Company Name|| File Description|Not a program file, or does "
                  "not contain version info.| File Version|| Internal Name|| Legal Copyright|| Original File "
                  "Name|");
}

// The screen's pixels in `r` (screen coordinates), read back from the
// display as the user sees it, rows top-down.
std::vector<COLORREF> ScreenPixels(const RECT& r) {
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    std::vector<COLORREF> pixels;
    if (width <= 0 || height <= 0) return pixels;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
    GdiFlush();
    const auto* quads = static_cast<const std::uint32_t*>(bits);
    for (int i = 0; i < width * height; ++i) {
        const std::uint32_t q = quads[i];
        pixels.push_back(RGB((q >> 16) & 0xFF, (q >> 8) & 0xFF, q & 0xFF));
    }
    SaveScreenshot("scanning");
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixels;
}

// The label of this thread's visible window that shows `text`, or null.
HWND VisibleLabel(const std::string& text) {
    struct Search {
        std::string text;
        HWND found = nullptr;
    } search{text};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM out) -> BOOL {
            if (!IsWindowVisible(window)) return TRUE;
            EnumChildWindows(
                window,
                [](HWND child, LPARAM out) -> BOOL {
                    auto& s = *reinterpret_cast<Search*>(out);
                    if (ClassOf(child) == "Static" && TextOf(child) == s.text) s.found = child;
                    return TRUE;
                },
                out);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// A visible window owned by `main`, or null.
HWND ShownOver(HWND main) {
    std::pair<HWND, HWND> search{main, nullptr};
    EnumWindows(
        [](HWND window, LPARAM out) -> BOOL {
            auto& s = *reinterpret_cast<std::pair<HWND, HWND>*>(out);
            if (GetWindow(window, GW_OWNER) == s.first && IsWindowVisible(window)) s.second = window;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.second;
}

// Runs `command` in a Unix shell (Wine starts Unix programs, but gives no
// handle to wait on) and waits until it has run.
void RunUnixShell(const std::string& command) {
    static int runs = 0;
    const std::string marker = "/tmp/kelvarin-win32-test-" + std::to_string(GetCurrentProcessId()) + "-" +
                               std::to_string(++runs);
    const std::string line = "sh -c \"" + command + "; touch " + marker + "\"";
    std::wstring wide(line.begin(), line.end());
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(CreateProcessW(L"Z:\\bin\\sh", wide.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                               &process));
    if (process.hThread != nullptr) CloseHandle(process.hThread);
    if (process.hProcess != nullptr) CloseHandle(process.hProcess);
    const std::string seen = "Z:" + marker;
    while (!std::filesystem::exists(seen)) Sleep(1);
    std::filesystem::remove(seen);
}

// The window manager stopped, as a busy desktop holds it, until resumed
// (at the latest when this goes).
class HeldWindowManager {
  public:
    explicit HeldWindowManager(std::string pid) : pid_(std::move(pid)) { RunUnixShell("kill -STOP " + pid_); }
    ~HeldWindowManager() { resume(); }
    void resume() {
        if (held_.exchange(false)) RunUnixShell("kill -CONT " + pid_);
    }

  private:
    std::string pid_;
    std::atomic<bool> held_ = true;
};

// The scan holds the thread, so what the screen shows while it lists the
// directory is what was painted before it started: the box's own face with
// dark text, not the grid beneath it. A busy window manager maps and frames
// the box a while after it is shown: openbox is held until the box is up,
// and the screen is read once it has mapped it.
// The lister's measuring seam stops the scan in its middle, however fast the
// machine.
TEST_F(MainWindow, scanningIndicator_isOnTheScreenWhileTheScanRuns) {
    const char* manager = std::getenv("KELVARIN_WINDOW_MANAGER_PID");
    if (manager == nullptr) GTEST_SKIP() << "the window manager's process is not known";
    for (int i = 0; i < 40; ++i) MakeFile(windows + "/file" + std::to_string(i) + ".dll", 10, kT);
    start();
    MakeFile(windows + "/fresh.exe", 30, kT);
    HeldWindowManager held(manager);
    std::atomic<bool> scanOver = false;
    std::atomic<bool> mapped = false;
    const HWND main = form1->hwnd();
    std::thread resume([&] {
        // Once a box over the main window is shown (or the scan is over
        // without one); asked without sending the busy thread a message.
        HWND box = nullptr;
        while (!scanOver && (box = ShownOver(main)) == nullptr) Sleep(1);
        // A moment for the box to be lost if it was only painted once.
        Sleep(150);
        held.resume();
        // Wine's X window for the box, mapped once the window manager sets its state.
        const auto frame =
            reinterpret_cast<std::uintptr_t>(box != nullptr ? GetPropW(box, L"__wine_x11_whole_window") : nullptr);
        if (frame != 0) {
            RunUnixShell("until xprop -id " + std::to_string(frame) + " WM_STATE | grep -q Normal; do sleep 0.01; done");
        }
        mapped = true;
    });
    bool looked = false;
    bool found = false;
    std::vector<COLORREF> onScreen;
    session->lister().setMeasureFault([&](std::string_view) {
        if (looked) return 0;
        looked = true;
        HWND label = VisibleLabel("Scanning . . .");
        found = label != nullptr;
        // Read once the window manager has mapped the box.
        while (found && !mapped) Sleep(1);
        RECT r{};
        if (found && GetWindowRect(label, &r)) onScreen = ScreenPixels(r);
        return 0;
    });
    script.steps.push_back(ReadReportAndClose);
    click("Command1");
    scanOver = true;
    resume.join();
    session->lister().setMeasureFault(nullptr);
    ASSERT_EQ(script.seen, (Lines{"report: [FRESH.EXE|       30||03/07/97  07:57:08 PM|NEW]"}));
    ASSERT_TRUE(looked);
    ASSERT_TRUE(found) << "no visible \"Scanning . . .\" label while the scan runs";
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    std::size_t faced = 0;
    std::size_t dark = 0;
    for (COLORREF pixel : onScreen) {
        if (pixel == face) ++faced;
        if (GetRValue(pixel) + GetGValue(pixel) + GetBValue(pixel) < 3 * 96) ++dark;
    }
    EXPECT_GT(faced, onScreen.size() / 2) << "of " << onScreen.size() << " pixels";
    EXPECT_GT(dark, 20u) << "no text on the screen where the indicator's label is";
}

TEST_F(MainWindow, about_showsTheMemoryLines) {
    start();
    script.steps.push_back([](HWND about) {
        SaveScreenshot("about");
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

// With no program for .html files the shell may start nothing and say
// nothing: Help says why, naming the file.
TEST_F(MainWindow, helpWithoutAProgramForHtml_saysSoNamingTheFile) {
    wchar_t program[MAX_PATH] = {};
    DWORD size = MAX_PATH;
    // A program would open the file: this case is for a prefix without one.
    if (SUCCEEDED(AssocQueryStringW(ASSOCF_NONE, ASSOCSTR_EXECUTABLE, L".html", L"open", program, &size)) &&
        program[0] != L'\0') {
        GTEST_SKIP() << "a program is registered for .html";
    }
    MakeFile(data + "/kelvarin.html", 10, kT);
    start();
    form1->setHelpDirectory(data);
    script.steps.push_back(Box(IDOK));
    menu(layouts::Command::HelpContents);
    EXPECT_EQ(script.seen, (Lines{"Cannot open the help file " + data +
                                  "\\kelvarin.html: no program is registered to open .html files."}));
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

// Pumps the program's messages until `condition` holds (the window manager
// passes the activation back when it gets to it); true when it did.
bool PumpUntil(const std::function<bool()>& condition) {
    for (int i = 0; i < 20000 && !condition(); ++i) {
        Pump();
        Sleep(1);
    }
    return condition();
}

// The listing has the focus from the start, so the arrow keys move in it at
// once, and it has it again when a box over the window closes.
TEST_F(MainWindow, focus_onTheListingAtStartAndAfterABox) {
    start();
    HWND listing = form1->control("Grid1");
    EXPECT_TRUE(PumpUntil([&] { return GetFocus() == listing; })) << ClassOf(GetFocus());
    script.steps.push_back([](HWND about) {
        Press(about, IDOK);
        return TextOf(about);
    });
    menu(layouts::Command::About);
    EXPECT_EQ(script.seen, Lines{"About Kelvarin"});
    EXPECT_TRUE(PumpUntil([&] { return GetFocus() == listing; })) << ClassOf(GetFocus());
    script.steps.push_back(Box(IDOK));
    click("Command1");
    EXPECT_EQ(script.seen, (Lines{"About Kelvarin", "There have been no changes to your Windows directory."}));
    EXPECT_TRUE(PumpUntil([&] { return GetFocus() == listing; })) << ClassOf(GetFocus());
}

// Alt+Enter opens the selected row's properties (Enter alone is Scan), F1
// opens Help, and an arrow key selects the other directory.
TEST_F(MainWindow, keys_altEnterOpensPropertiesF1OpensHelpArrowsSelect) {
    start();
    form1->setHelpDirectory(data);
    HWND listing = form1->control("Grid1");
    SetFocus(listing);
    ListView_SetItemState(listing, 1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    script.steps.push_back([](HWND properties) {
        const std::string seen = TextOf(properties) + ":" + StaticTexts(properties);
        Press(properties, IDOK);
        return seen;
    });
    PostMessageW(listing, WM_SYSKEYDOWN, VK_RETURN, LPARAM{1} << 29);
    Pump();
    ASSERT_EQ(script.seen.size(), 1u);
    // The second row's file.
    EXPECT_NE(script.seen[0].find("WIN.INI| File Date/Time"), std::string::npos) << script.seen[0];
    EXPECT_EQ(script.seen[0].rfind("Properties: File Name| ", 0), 0u) << script.seen[0];
    script.seen.clear();

    script.steps.push_back(Box(IDOK));
    PostMessageW(listing, WM_KEYDOWN, VK_F1, 0);
    Pump();
    EXPECT_EQ(script.seen, (Lines{"Cannot find the help file " + data + "\\kelvarin.html."}));

    HWND windowsOption = form1->control("Option1");
    SetFocus(windowsOption);
    PostMessageW(windowsOption, WM_KEYDOWN, VK_DOWN, 0);
    Pump();
    EXPECT_TRUE(checked("Option2"));
    EXPECT_EQ(GetFocus(), form1->control("Option2"));
    EXPECT_EQ(RowsOf(listing), (Lines{"KERNEL.DLL|       30||03/07/97  07:57:08 PM"}));
    PostMessageW(form1->control("Option2"), WM_KEYDOWN, VK_UP, 0);
    Pump();
    EXPECT_TRUE(checked("Option1"));
    EXPECT_EQ(RowsOf(listing).size(), 2u);
}

// Keys pressed as the user presses them, through the system's input queue;
// the program's messages are pumped until `done` holds (true when it did).
bool PressKeys(std::initializer_list<WORD> keys, const std::function<bool()>& done) {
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
    return PumpUntil(done);
}

TEST_F(MainWindow, ctrlS_savesThroughTheMenusShortcut) {
    start();
    scanNewFile();
    SetForegroundWindow(form1->hwnd());
    SetFocus(form1->control("Grid1"));
    EXPECT_TRUE(PressKeys({VK_CONTROL, 'S'}, [&] { return !IsWindowEnabled(form1->control("Command3")); }));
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

// A name outside ASCII reaches the clipboard as the code page's bytes
// (1252: 0xC9 for the capital e acute) in CF_TEXT and as that character in
// CF_UNICODETEXT.
TEST_F(MainWindow, copy_givesANameOutsideAsciiInBothClipboardForms) {
    MakeFile(windows + "/\xc3\xa9t\xc3\xa9.txt", 7, kT);
    start();
    menu(layouts::Command::Copy);
    const std::string lines =
        "USER.DAT       2003/07/97  07:57:08 PM\r\n"
        "WIN.INI       1003/07/97  07:57:08 PM\r\n";
    EXPECT_EQ(ClipboardTexts(), std::make_pair(lines + "?T?.TXT        703/07/97  07:57:08 PM\r\n",
                                               lines + "\xc9T\xc9.TXT        703/07/97  07:57:08 PM\r\n"));
}

// The Action menu's "&Save" is greyed exactly while the Save button is disabled.
TEST_F(MainWindow, saveMenuItem_isGreyedWhileTheSaveButtonIsDisabled) {
    start();
    const auto greyed = [this] {
        return (GetMenuState(GetMenu(form1->hwnd()), kMenuCommandBase + static_cast<int>(layouts::Command::Save),
                             MF_BYCOMMAND) &
                MF_GRAYED) != 0;
    };
    EXPECT_TRUE(greyed()) << "at start";
    scanNewFile();
    EXPECT_FALSE(greyed()) << "after a scan that found changes";
    menu(layouts::Command::Save);
    EXPECT_FALSE(IsWindowEnabled(form1->control("Command3")));
    EXPECT_TRUE(greyed()) << "after the save";
}

// At 96 dots per inch a pixel is 15 twips and a point 4/3 pixel: the
// controls' places and the fonts' heights in pixels, as written out here.
TEST_F(MainWindow, controlsAndFonts_atTheirPixelsAt96Dpi) {
    Form1& form = start();
    if (form.dpi().x != 96 || form.dpi().y != 96) GTEST_SKIP() << "the display is not at 96 dpi";
    RECT client{};
    GetClientRect(form.hwnd(), &client);
    EXPECT_EQ(client.right, 468);  // 7020 twips
    EXPECT_EQ(client.bottom, 407);  // 6105 twips
    const struct {
        const char* name;
        RECT place;  // -1: not checked
        const char* face;
        int height;
    } rows[] = {
        {"Command1", {120, 368, 193, 393}, "Arial", -11},
        {"Command3", {200, 368, 273, 393}, "Arial", -11},
        {"Command2", {280, 368, 353, 393}, "Arial", -11},
        {"Option1", {32, 336, 129, 353}, "Arial", -13},
        {"Option2", {360, 336, 457, 353}, "Arial", -13},
        {"Label6", {-1, -1, -1, -1}, "Arial", -13},  // sized to fit the summary
        {"Grid1", {-1, -1, -1, -1}, "Courier New", -11},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        HWND control = form.control(row.name);
        ASSERT_NE(control, nullptr);
        if (row.place.left >= 0) {
            RECT place{};
            GetWindowRect(control, &place);
            MapWindowPoints(nullptr, form.hwnd(), reinterpret_cast<POINT*>(&place), 2);
            EXPECT_EQ(place.left, row.place.left);
            EXPECT_EQ(place.top, row.place.top);
            EXPECT_EQ(place.right, row.place.right);
            EXPECT_EQ(place.bottom, row.place.bottom);
        }
        LOGFONTW font{};
        ASSERT_NE(GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font, &font), 0);
        EXPECT_EQ(Narrow(font.lfFaceName), row.face);
        EXPECT_EQ(font.lfHeight, row.height);
    }
}

}  // namespace
}  // namespace kelvarin::win32
