/*
 * Fills a layout-made dialog with the program's icon and two lines about the machine's memory,
 * then shows it near the main window. The constructor reads the memory once, writes the lines and
 * lets widenForMemory() fit the total, so the size is settled before run() moves the box and
 * enters the modal loop.
 */
#include "win32/about_box.h"

#include "common/memory_lines.h"
#include "layouts/about_box_layout.h"
#include "platform/memory_status.h"
#include "win32/resource_ids.h"
#include "win32/text.h"

namespace kelvarin::win32 {

Form6::Form6(HWND mainWindow, const DisplayLocale& locale)
    : LayoutWindow(layouts::kForm6, mainWindow), mainWindow_(mainWindow) {
    SetBusy(true);
    if (HICON icon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kProgramIconId))) {
        SendMessageW(control("Picture1"), STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
    }
    const MemoryStatus memory = ReadMemoryStatus();
    const std::wstring total = FromSystemText(MemoryAvailableLine(memory.totalPhysicalBytes, locale));
    SetWindowTextW(control("Label6"), total.c_str());
    SetWindowTextW(control("Label7"), FromSystemText(MemoryInUseLine(memory.percentInUse)).c_str());
    widenForMemory(total);
    SetBusy(false);
}

void Form6::widenForMemory(const std::wstring& total) {
    // The layout has room for a five- or six-digit figure of KB; a machine
    // with gigabytes needs more, and the box widens rather than cut it off.
    HWND label = control("Label6");
    HDC dc = GetDC(label);
    // A DC fresh from GetDC holds the system font, so the label's own font is selected or the
    // measured width would be wrong.
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
    SIZE extent{};
    GetTextExtentPoint32W(dc, total.c_str(), static_cast<int>(total.size()), &extent);
    SelectObject(dc, old);
    ReleaseDC(label, dc);
    RECT r;
    GetWindowRect(label, &r);
    const int needed = extent.cx + 2;
    if (needed <= r.right - r.left) return;
    POINT corner{r.left, r.top};
    ScreenToClient(hwnd(), &corner);
    for (HWND line : {label, control("Label7")}) {
        RECT place;
        GetWindowRect(line, &place);
        SetWindowPos(line, nullptr, 0, 0, needed, place.bottom - place.top, SWP_NOMOVE | SWP_NOZORDER);
    }
    RECT client;
    GetClientRect(hwnd(), &client);
    // The right edge the client area needs, with 120 twips of margin beyond the text. If it is 340
    // and the client area ends at 300, the frame grows by the missing 40 pixels and its borders
    // keep their width.
    const int wanted = corner.x + needed + dpi().toPixelsX(120);
    if (wanted <= client.right) return;
    RECT frame;
    GetWindowRect(hwnd(), &frame);
    SetWindowPos(hwnd(), nullptr, 0, 0, frame.right - frame.left + wanted - client.right, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form6::run() {
    RECT main;
    GetWindowRect(mainWindow_, &main);
    // The main window's place is read at each run, and SWP_NOSIZE keeps the width set by the
    // constructor.
    SetWindowPos(hwnd(), nullptr, main.left + dpi().toPixelsX(layouts::kAboutOffsetRight),
                 main.top + dpi().toPixelsY(layouts::kAboutOffsetDown), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    pointAt(control("Command1"));
    runModal();
}

}  // namespace kelvarin::win32
