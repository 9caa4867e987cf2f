/*
 * Opens a printer and draws a document on it through GDI. OpenPrintDocument() takes the default
 * printer or, failing that, lets the user pick one in the print dialog, and hands the device
 * context to a GdiPrintDocument, which owns it from then on. The document must be begun before
 * text is measured or drawn, because each page start sets the twip units that the other methods
 * count in. A step that fails records its reason for failure() and returns false.
 */
#include "win32/gdi_print_document.h"

// The print dialog's declarations need the COM ones first.
// clang-format off
#include <objbase.h>
#include <cderr.h>
#include <commdlg.h>
#include <winspool.h>
// clang-format on

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/windows_text.h"
#include "win32/message_boxes.h"
#include "win32/text.h"
#include "win32/twips.h"

namespace kelvarin::win32 {

namespace {

class GdiPrintDocument : public flows::PrintDocument {
  public:
    GdiPrintDocument(HDC dc, std::wstring printer) : dc_(dc), printer_(std::move(printer)) {}
    ~GdiPrintDocument() override {
        // A job still open here was left unfinished, by a failed step or by a caller that stopped
        // early, and is cancelled instead of being printed in part.
        if (started_) AbortDoc(dc_);
        for (auto& [key, font] : fonts_) DeleteObject(font);
        DeleteDC(dc_);
    }

    // Opens the job and its first page together, so the caller can draw at once and calls
    // newPage() only between pages.
    bool begin() override {
        DOCINFOW info{};
        info.cbSize = sizeof(info);
        info.lpszDocName = L"Kelvarin";
        if (StartDocW(dc_, &info) <= 0) return fail("Cannot start printing on ");
        started_ = true;
        return startPage();
    }
    bool newPage() override {
        if (EndPage(dc_) <= 0) return fail("Cannot finish a page on ");
        return startPage();
    }
    bool end() override {
        if (EndPage(dc_) <= 0) return fail("Cannot finish a page on ");
        // Cleared once the last page is finished, so the destructor aborts after a failed EndPage
        // but not after EndDoc has been called.
        started_ = false;
        if (EndDoc(dc_) <= 0) return fail("Cannot finish the document on ");
        return true;
    }
    std::string failure() override { return failure_; }

    double printableHeight() const override {
        // Device pixels over pixels per inch give inches, and an inch has 1440 twips: 6600 pixels
        // at 600 per inch are 11 inches, or 15840 twips. The sum does not depend on the mapping
        // mode, so it also holds before begin().
        return GetDeviceCaps(dc_, VERTRES) * 1440.0 / GetDeviceCaps(dc_, LOGPIXELSY);
    }
    // The metrics come back in the DC's logical units, which are twips only after startPage() has
    // set the mapping mode. Before that they would be pixels.
    double lineHeight(const flows::PrintFont& font) override {
        SelectObject(dc_, fontFor(font));
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc_, &metrics);
        return metrics.tmHeight + metrics.tmExternalLeading;
    }
    void drawText(double left, double top, const flows::PrintFont& font, std::string_view text) override {
        SelectObject(dc_, fontFor(font));
        // The header's path is UTF-8; a row's stored names are in the code page.
        const std::wstring wide = FromMessageText(text);
        // MM_TWIPS counts y upwards from the top of the printable area.
        TextOutW(dc_, static_cast<int>(std::lround(left)), -static_cast<int>(std::lround(top)), wide.c_str(),
                 static_cast<int>(wide.size()));
    }

  private:
    bool startPage() {
        if (StartPage(dc_) <= 0) return fail("Cannot start a page on ");
        // The Parts' own units; set again on each page, as some drivers reset the DC.
        SetMapMode(dc_, MM_TWIPS);
        // Makes the point given to TextOutW the upper left corner of the text, which is what
        // drawText()'s left and top mean.
        SetTextAlign(dc_, TA_TOP | TA_LEFT);
        SetBkMode(dc_, TRANSPARENT);
        return true;
    }
    // Returns false in every case, so that a failing step can record its message and leave in one
    // statement.
    bool fail(const std::string& what) {
        failure_ = what + "the printer " + Utf8Of(printer_) + ": " + SystemMessage(GetLastError());
        return false;
    }
    // Makes each font once and keeps it in fonts_ for later calls; the caller must not delete the
    // handle. Family, size and weight together form the key. A font that could not be made stays
    // null in the map, so the next call for it tries again.
    HFONT fontFor(const flows::PrintFont& font) {
        const std::string key = std::string(font.family) + std::to_string(font.points) + (font.bold ? "b" : "");
        auto& made = fonts_[key];
        if (made == nullptr) {
            made = CreateFontW(PrintFontHeight(font.points), 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                               DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                               FIXED_PITCH | FF_MODERN, FromLayoutText(font.family).c_str());
        }
        return made;
    }

    HDC dc_;
    std::wstring printer_;
    std::string failure_;
    bool started_ = false;
    std::map<std::string, HFONT> fonts_;
};

// Asks for the length first and then for the name. The length includes the closing null, which is
// cut off again: "Office" reports 7 and ends up as 6 characters. An empty result means that there
// is no default printer or that it could not be read.
std::wstring DefaultPrinterName() {
    DWORD size = 0;
    GetDefaultPrinterW(nullptr, &size);
    if (size == 0) return {};
    std::wstring name(size, L'\0');
    if (!GetDefaultPrinterW(name.data(), &size)) return {};
    name.resize(size > 0 ? size - 1 : 0);
    return name;
}

// The first printer the spooler lists, or empty when there is none.
std::wstring FirstPrinterName() {
    DWORD needed = 0;
    DWORD count = 0;
    EnumPrintersW(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 4, nullptr, 0, &needed, &count);
    if (needed == 0) return {};
    // Holds the PRINTER_INFO_4W entries and also the strings they point to, so the name is copied
    // into the returned string before the buffer goes.
    std::vector<BYTE> buffer(needed);
    if (!EnumPrintersW(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 4, buffer.data(), needed, &needed,
                       &count) ||
        count == 0) {
        return {};
    }
    const auto* first = reinterpret_cast<const PRINTER_INFO_4W*>(buffer.data());
    return first->pPrinterName != nullptr ? first->pPrinterName : L"";
}

// A DEVNAMES block naming `printer`, for the dialog to start from.
HGLOBAL DevNamesFor(const std::wstring& printer) {
    const std::wstring driver = L"winspool";
    // Counts the driver, the printer and a null after each, plus one null for an empty output
    // name. For a printer called "Office" that is 8 + 1 + 6 + 1 + 1 = 17.
    const std::size_t chars = driver.size() + 1 + printer.size() + 1 + 1;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DEVNAMES) + chars * sizeof(wchar_t));
    if (block == nullptr) return nullptr;
    auto* names = static_cast<DEVNAMES*>(GlobalLock(block));
    auto* text = reinterpret_cast<wchar_t*>(names);
    // The offsets count characters from the start of the block, not bytes. The 8-byte header takes
    // 4 of them, so with "Office" the driver is at 4, the device at 13 and the output at 20. The
    // zeroed memory supplies every terminator.
    const WORD first = sizeof(DEVNAMES) / sizeof(wchar_t);
    names->wDriverOffset = first;
    names->wDeviceOffset = static_cast<WORD>(first + driver.size() + 1);
    names->wOutputOffset = static_cast<WORD>(names->wDeviceOffset + printer.size() + 1);
    names->wDefault = 0;
    std::copy(driver.begin(), driver.end(), text + names->wDriverOffset);
    std::copy(printer.begin(), printer.end(), text + names->wDeviceOffset);
    GlobalUnlock(block);
    return block;
}

// A failed HRESULT is put into words by the system; otherwise the common dialog's own code
// decides, and the two codes for a missing printer share one text.
std::wstring DialogError(HRESULT result, DWORD dialogError) {
    if (FAILED(result)) return FromLayoutText(SystemMessage(static_cast<unsigned long>(result)));
    switch (dialogError) {
        case PDERR_NODEFAULTPRN:
        case PDERR_NODEVICES:
            return L"no printer is installed";
        default:
            return L"the print dialog failed (error " + std::to_wstring(dialogError) + L")";
    }
}

}  // namespace

std::unique_ptr<flows::PrintDocument> OpenPrintDocument(HWND owner) {
    const std::wstring printer = DefaultPrinterName();
    if (!printer.empty()) {
        HDC dc = CreateDCW(L"WINSPOOL", printer.c_str(), nullptr, nullptr);
        if (dc != nullptr) return std::make_unique<GdiPrintDocument>(dc, printer);
        ShowMessageBox(owner, L"Cannot open the printer " + printer + L": " + Widen(SystemMessage(GetLastError())),
                       MB_OK | MB_ICONWARNING);
        // A default printer that cannot be opened ends the attempt; the dialog is used only when
        // there is no default at all.
        return nullptr;
    }
    const std::wstring first = FirstPrinterName();
    if (first.empty()) {
        ShowMessageBox(owner, std::wstring(L"Cannot print: no printer is installed."), MB_OK | MB_ICONWARNING);
        return nullptr;
    }
    // No default printer: the user picks one, starting from the first the
    // spooler lists (without one to start from the dialog fails at once).
    PRINTDLGW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner;
    dialog.hDevNames = DevNamesFor(first);
    // The dialog returns a ready DC. Page ranges and selections are switched off because the
    // document is always printed whole, and copies are left to the driver, since each page is
    // drawn only once here.
    dialog.Flags = PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION | PD_USEDEVMODECOPIESANDCOLLATE;
    const BOOL printed = PrintDlgW(&dialog);
    const DWORD dialogError = printed ? 0 : CommDlgExtendedError();
    if (dialog.hDevMode != nullptr) GlobalFree(dialog.hDevMode);
    std::wstring chosen = first;
    if (dialog.hDevNames != nullptr) {
        const auto* names = static_cast<const DEVNAMES*>(GlobalLock(dialog.hDevNames));
        // The dialog may have put another block in place of the one passed in, so the name is read
        // from what it left, and copied before the block is freed.
        if (names != nullptr) chosen = reinterpret_cast<const wchar_t*>(names) + names->wDeviceOffset;
        GlobalUnlock(dialog.hDevNames);
        GlobalFree(dialog.hDevNames);
    }
    if (printed && dialog.hDC != nullptr) return std::make_unique<GdiPrintDocument>(dialog.hDC, chosen);
    if (dialog.hDC != nullptr) DeleteDC(dialog.hDC);
    // Cancel.
    if (!printed && dialogError == 0) return nullptr;
    // Reached when the dialog failed, or when it succeeded without giving a DC; a cancelled dialog
    // reports no error and has already returned silently.
    ShowMessageBox(owner,
                   printed ? L"Cannot print: the printer " + chosen + L" gave the program no device to print on."
                           : L"Cannot print on " + chosen + L": " + DialogError(S_OK, dialogError) + L".",
                   MB_OK | MB_ICONWARNING);
    return nullptr;
}

}  // namespace kelvarin::win32
