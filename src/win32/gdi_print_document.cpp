/*
 * Opens a printer and wraps its device context in a document that is drawn in twips. The default
 * printer is tried first, and the print dialog comes up only when there is none but some printer
 * is installed. The document then goes through begin, drawing, newPage and end; a step that fails
 * returns false and leaves its reason for failure().
 */
#include "win32/gdi_print_document.h"

// The print dialog's declarations need the COM ones first.
// clang-format off
#include <objbase.h>
#include <cderr.h>
#include <commdlg.h>
#include <winspool.h>
// clang-format on

#include <cmath>
#include <map>
#include <string>

#include "platform/windows_text.h"
#include "win32/message_boxes.h"
#include "win32/text.h"

namespace kelvarin::win32 {

namespace {

// Owns the device context and the fonts made for it. Since begin() opens the first page and end()
// closes the last, newPage() is called only between pages: three pages take begin, newPage twice,
// then end.
class GdiPrintDocument : public flows::PrintDocument {
  public:
    GdiPrintDocument(HDC dc, std::wstring printer) : dc_(dc), printer_(std::move(printer)) {}
    ~GdiPrintDocument() override {
        // Still set when the document was dropped halfway or a page could not be finished; the job
        // is then cancelled instead of being left open.
        if (started_) AbortDoc(dc_);
        for (auto& [key, font] : fonts_) DeleteObject(font);
        DeleteDC(dc_);
    }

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
        // Cleared before EndDoc, so that the destructor does not abort a document whose ending has
        // already been tried.
        started_ = false;
        if (EndDoc(dc_) <= 0) return fail("Cannot finish the document on ");
        return true;
    }
    std::string failure() override { return failure_; }

    // Device pixels over pixels per inch, in twips: 6600 pixels at 600 DPI are 11 inches, or
    // 15840. The result does not depend on the mapping mode.
    double printableHeight() const override {
        return GetDeviceCaps(dc_, VERTRES) * 1440.0 / GetDeviceCaps(dc_, LOGPIXELSY);
    }
    // Text metrics come in the logical units of the DC, which are twips only after startPage has
    // set the mapping mode, so begin() has to come first.
    double lineHeight(const flows::PrintFont& font) override {
        SelectObject(dc_, fontFor(font));
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc_, &metrics);
        return metrics.tmHeight + metrics.tmExternalLeading;
    }
    // Takes `top` as a distance downwards and negates it: 720, half an inch, is drawn at y = -720.
    void drawText(double left, double top, const flows::PrintFont& font, std::string_view text) override {
        SelectObject(dc_, fontFor(font));
        const std::wstring wide = FromSystemText(text);
        // MM_TWIPS counts y upwards from the top of the printable area.
        TextOutW(dc_, static_cast<int>(std::lround(left)), -static_cast<int>(std::lround(top)), wide.c_str(),
                 static_cast<int>(wide.size()));
    }

  private:
    bool startPage() {
        if (StartPage(dc_) <= 0) return fail("Cannot start a page on ");
        // The Parts' own units; set again on each page, as some drivers reset the DC.
        SetMapMode(dc_, MM_TWIPS);
        // Makes the coordinates given to drawText the upper left corner of the text.
        SetTextAlign(dc_, TA_TOP | TA_LEFT);
        SetBkMode(dc_, TRANSPARENT);
        return true;
    }
    // Always returns false, so a caller can report and leave in one statement. `what` ends in "on
    // " and the printer's name and the system's message follow it.
    bool fail(const std::string& what) {
        failure_ = what + "the printer " + Utf8Of(printer_) + ": " + SystemMessage(GetLastError());
        return false;
    }
    // Makes a font once for each family, size and weight; 10 points bold ends the key in "10b" and
    // asks for a height of -200. A new key starts as a null handle, and `made` refers to the map's
    // entry, so the assignment stores the font for later calls and for the destructor.
    HFONT fontFor(const flows::PrintFont& font) {
        const std::string key = std::string(font.family) + std::to_string(font.points) + (font.bold ? "b" : "");
        auto& made = fonts_[key];
        if (made == nullptr) {
            // In MM_TWIPS a point is 20 units; a negative height is the character height.
            made = CreateFontW(-font.points * 20, 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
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

// The first call only asks for the size, which counts the terminating zero: a name of 3 characters
// reports 4 and is cut back to 3 at the end. An empty result means no default printer.
std::wstring DefaultPrinterName() {
    DWORD size = 0;
    GetDefaultPrinterW(nullptr, &size);
    if (size == 0) return {};
    std::wstring name(size, L'\0');
    if (!GetDefaultPrinterW(name.data(), &size)) return {};
    name.resize(size > 0 ? size - 1 : 0);
    return name;
}

bool AnyPrinterInstalled() {
    DWORD needed = 0;
    DWORD count = 0;
    // With no buffer nothing is copied and `count` stays 0, so the bytes needed tell whether there
    // are printers.
    EnumPrintersW(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 4, nullptr, 0, &needed, &count);
    return needed > 0;
}

// A failed HRESULT explains itself; otherwise the reason is in the common dialog's own error code.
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
        // The document takes over the DC and deletes it. A default printer that cannot be opened
        // ends in the warning below, without the dialog.
        if (dc != nullptr) return std::make_unique<GdiPrintDocument>(dc, printer);
        ShowMessageBox(owner, L"Cannot open the printer " + printer + L": " + Widen(SystemMessage(GetLastError())),
                       MB_OK | MB_ICONWARNING);
        return nullptr;
    }
    if (!AnyPrinterInstalled()) {
        ShowMessageBox(owner, std::wstring(L"Cannot print: no printer is installed."), MB_OK | MB_ICONWARNING);
        return nullptr;
    }
    // No default printer: the user picks one.
    PRINTDLGEXW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner;
    dialog.Flags = PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION | PD_NOCURRENTPAGE | PD_USEDEVMODECOPIESANDCOLLATE;
    dialog.nStartPage = START_PAGE_GENERAL;
    const HRESULT result = PrintDlgExW(&dialog);
    // The dialog allocates this block and the names, and they are the caller's to free whatever
    // the user chose.
    if (dialog.hDevMode != nullptr) GlobalFree(dialog.hDevMode);
    std::wstring chosen = L"the chosen printer";
    if (dialog.hDevNames != nullptr) {
        const auto* names = static_cast<const DEVNAMES*>(GlobalLock(dialog.hDevNames));
        // The offset counts characters, not bytes, hence the cast before the addition. The name is
        // copied before the block is unlocked.
        if (names != nullptr) chosen = reinterpret_cast<const wchar_t*>(names) + names->wDeviceOffset;
        GlobalUnlock(dialog.hDevNames);
        GlobalFree(dialog.hDevNames);
    }
    if (SUCCEEDED(result) && dialog.dwResultAction == PD_RESULT_PRINT && dialog.hDC != nullptr) {
        return std::make_unique<GdiPrintDocument>(dialog.hDC, chosen);
    }
    // No document took this DC, so it is deleted here.
    if (dialog.hDC != nullptr) DeleteDC(dialog.hDC);
    if (SUCCEEDED(result) && dialog.dwResultAction == PD_RESULT_CANCEL) return nullptr;
    const DWORD dialogError = CommDlgExtendedError();
    ShowMessageBox(owner, L"Cannot print: " + DialogError(result, dialogError) + L".", MB_OK | MB_ICONWARNING);
    return nullptr;
}

}  // namespace kelvarin::win32
