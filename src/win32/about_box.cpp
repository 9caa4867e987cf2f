#include "win32/about_box.h"

#include "common/memory_lines.h"
#include "layouts/about_box_layout.h"
#include "platform/memory_status.h"
#include "win32/resource_ids.h"
#include "win32/text.h"

namespace kelvarin::win32 {

namespace {

// Offset of the box from the main window's top-left corner, in twips.
constexpr int kOffsetRight = 2150;
constexpr int kOffsetDown = 2000;

}  // namespace

Form6::Form6(HWND mainWindow, const DisplayLocale& locale)
    : LayoutWindow(layouts::kForm6, mainWindow), mainWindow_(mainWindow) {
    if (HICON icon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kProgramIconId))) {
        SendMessageW(control("Picture1"), STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
    }
    const MemoryStatus memory = ReadMemoryStatus();
    SetWindowTextW(control("Label6"), FromSystemText(MemoryAvailableLine(memory.totalPhysicalBytes, locale)).c_str());
    SetWindowTextW(control("Label7"), FromSystemText(MemoryInUseLine(memory.percentInUse)).c_str());
}

void Form6::run() {
    RECT main;
    GetWindowRect(mainWindow_, &main);
    SetWindowPos(hwnd(), nullptr, main.left + dpi().toPixelsX(kOffsetRight), main.top + dpi().toPixelsY(kOffsetDown), 0,
                 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    pointAt(control("Command1"));
    runModal();
}

}  // namespace kelvarin::win32
