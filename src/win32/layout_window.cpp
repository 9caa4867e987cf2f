/*
 * Turns a layout table measured in twips into a live window: menus, child controls, painted
 * decorations and an optional grid view. The constructor builds everything at the window's DPI,
 * and rescale does the fonts and places again from the same twips when the DPI changes. Messages
 * reach an object through the pointer kept in its window's user data: Procedure finds it and
 * handle passes commands, notifications and colours on. RunMessageLoop and runModal both offer
 * each message to PreTranslate first, which gives accelerators, grid and option keys and dialog
 * navigation their turn. The busy count and the stack of modal windows are shared by all windows.
 */
#include "win32/layout_window.h"

#include <commctrl.h>
#include <uxtheme.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/placement.h"
#include "win32/resource_ids.h"
#include "win32/text.h"

namespace kelvarin::win32 {

namespace {

// Starts above IDOK (1) and IDCANCEL (2), which buildControls gives to the default and cancel
// buttons.
constexpr int kFirstControlId = 100;
// How long showPainted waits for the screen before the caller goes on anyway.
constexpr ULONGLONG kPaintWaitMs = 2000;

// Calls of SetBusy(true) not yet matched by SetBusy(false); above zero the wait pointer shows.
int g_busyDepth = 0;
// The windows inside runModal, innermost last. The pointers are borrowed: runModal pushes its
// window and pops it before it returns.
std::vector<LayoutWindow*> g_modalWindows;

COLORREF ToColorRef(const layouts::Colour& colour) { return RGB(colour.red, colour.green, colour.blue); }

void RegisterLayoutClass() {
    static bool registered = false;
    if (registered) return;
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = DefWindowProcW;  // replaced per window below
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hIcon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kProgramIconId));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kLayoutWindowClass;
    RegisterClassExW(&windowClass);
    registered = true;
}

// The tab puts the shortcut in the menu's right-hand column. This is display only: the key works
// through the accelerator table, so a new shortcut needs a case here and one in ShortcutKey.
std::wstring ShortcutText(layouts::Shortcut shortcut) {
    switch (shortcut) {
        case layouts::Shortcut::CtrlS:
            return L"\tCtrl+S";
        case layouts::Shortcut::CtrlInsert:
            return L"\tCtrl+Ins";
        case layouts::Shortcut::CtrlP:
            return L"\tCtrl+P";
        case layouts::Shortcut::None:
            break;
    }
    return {};
}

// The key without Ctrl, which buildMenus adds as FCONTROL.
WORD ShortcutKey(layouts::Shortcut shortcut) {
    switch (shortcut) {
        case layouts::Shortcut::CtrlS:
            return 'S';
        case layouts::Shortcut::CtrlInsert:
            return VK_INSERT;
        case layouts::Shortcut::CtrlP:
            return 'P';
        case layouts::Shortcut::None:
            break;
    }
    return 0;
}

}  // namespace

// The name under which controls_ holds a control: ("line", 2) gives "line_2", while a negative
// index leaves "line".
std::string ControlKey(std::string_view name, int index) {
    std::string key(name);
    if (index >= 0) {
        key += '_';
        key += std::to_string(index);
    }
    return key;
}

// The order matters: dpi_ must be known before any font or place is worked out, and the menu bar
// must be attached before sizeToTable asks whether there is one. The window is created with no
// size and stays hidden until showPainted or runModal.
LayoutWindow::LayoutWindow(const layouts::Window& layout, HWND owner, Grid* grid) : layout_(layout) {
    RegisterLayoutClass();
    const bool main = layout.frame == layouts::Frame::FixedSingle;
    const DWORD style = (main ? WS_OVERLAPPED | WS_MINIMIZEBOX : WS_POPUP) | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    const DWORD exStyle = main ? 0 : WS_EX_DLGMODALFRAME;
    hwnd_ = CreateWindowExW(exStyle, kLayoutWindowClass, FromLayoutText(layout.caption).c_str(), style, CW_USEDEFAULT,
                            CW_USEDEFAULT, 0, 0, owner, nullptr, GetModuleHandleW(nullptr), nullptr);
    // The object's pointer goes in before the procedure that reads it. Messages sent during
    // creation have by then gone to DefWindowProcW, so handle sees no WM_CREATE.
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&LayoutWindow::Procedure));
    dpi_ = DpiOf(hwnd_);
    SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(fontFor(layout.font)), FALSE);
    buildMenus();
    buildControls(grid);
    focus_ = grid_ ? grid_->hwnd() : GetDlgItem(hwnd_, IDOK);

    // The client area below the menu bar is the table's size.
    sizeToTable(nullptr);
}

// Sizes the frame so that the client area matches the table at the current DPI. With `at` the
// window also moves there, in screen pixels; with null it stays where it is.
void LayoutWindow::sizeToTable(const POINT* at) {
    const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_STYLE));
    const DWORD exStyle = static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_EXSTYLE));
    RECT frame{0, 0, dpi_.toPixelsX(layout_.width), dpi_.toPixelsY(layout_.height)};
    AdjustWindowRectEx(&frame, style, GetMenu(hwnd_) != nullptr, exStyle);
    const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | (at == nullptr ? SWP_NOMOVE : 0);
    SetWindowPos(hwnd_, nullptr, at != nullptr ? at->x : 0, at != nullptr ? at->y : 0, frame.right - frame.left,
                 frame.bottom - frame.top, flags);
    // A menu bar that wraps takes a second line from the client area.
    RECT client;
    GetClientRect(hwnd_, &client);
    // If the table asks for 400 pixels and the wrapped menu leaves 380, the frame grows by 20.
    // AdjustWindowRectEx allows for a menu bar of one line.
    const int shortBy = dpi_.toPixelsY(layout_.height) - client.bottom;
    if (shortBy > 0) {
        SetWindowPos(hwnd_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top + shortBy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

LayoutWindow::~LayoutWindow() {
    // The grid view goes first, while its parent window still exists.
    grid_.reset();
    if (IsWindow(hwnd_)) {
        // With the pointer cleared, Procedure gives the messages of the destruction to
        // DefWindowProcW instead of calling handle on an object that is being taken apart.
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        DestroyWindow(hwnd_);
    }
    if (accelerators_ != nullptr) DestroyAcceleratorTable(accelerators_);
    // Fonts and brushes go after the window, since its controls use them until they are destroyed.
    for (auto& [key, font] : fonts_) DeleteObject(font);
    for (HBRUSH brush : brushes_) DeleteObject(brush);
}

HWND LayoutWindow::control(std::string_view name, int index) const {
    const auto found = controls_.find(ControlKey(name, index));
    return found == controls_.end() ? nullptr : found->second;
}

// Returns a shared font that fonts_ owns, so callers must not delete it. An empty family or a size
// of zero or less falls back to the window's own font. The handle is good until the next rescale,
// which replaces all of them.
HFONT LayoutWindow::fontFor(const layouts::Font& wanted) {
    const std::string_view family = wanted.family.empty() ? layout_.font.family : wanted.family;
    const double points = wanted.points > 0 ? wanted.points : layout_.font.points;
    // Ten points in bold gives "family|10.000000b". The DPI is not part of the key, so the cache
    // must be emptied when it changes.
    const std::string key =
        std::string(family) + "|" + std::to_string(points) + (wanted.bold ? "b" : "") + (wanted.italic ? "i" : "");
    if (const auto found = fonts_.find(key); found != fonts_.end()) return found->second;
    const int height = dpi_.fontHeight(points);
    // Where the family is missing, the grids' font is still replaced by a fixed-pitch one.
    const DWORD pitch = family == layouts::kGridFont.family ? FIXED_PITCH | FF_MODERN : DEFAULT_PITCH | FF_DONTCARE;
    HFONT font =
        CreateFontW(height, 0, 0, 0, wanted.bold ? FW_BOLD : FW_NORMAL, wanted.italic, FALSE, FALSE, DEFAULT_CHARSET,
                    OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, pitch, FromLayoutText(family).c_str());
    fonts_[key] = font;
    return font;
}

// An item without a caption becomes a separator. An item's id is kMenuCommandBase plus its
// command's value, and handle subtracts the base again to get the command for onMenu.
void LayoutWindow::buildMenus() {
    if (layout_.menus.empty()) return;
    HMENU bar = CreateMenu();
    std::vector<ACCEL> shortcuts;
    for (const layouts::Menu& menu : layout_.menus) {
        HMENU popup = CreatePopupMenu();
        for (const layouts::MenuItem& item : menu.items) {
            if (item.caption.empty()) {
                AppendMenuW(popup, MF_SEPARATOR, 0, nullptr);
                continue;
            }
            const int id = kMenuCommandBase + static_cast<int>(item.command);
            const UINT flags = MF_STRING | ((item.flags & layouts::kDisabled) != 0 ? MF_GRAYED : 0);
            AppendMenuW(popup, flags, static_cast<UINT_PTR>(id),
                        (FromLayoutText(item.caption) + ShortcutText(item.shortcut)).c_str());
            if (item.shortcut != layouts::Shortcut::None) {
                shortcuts.push_back(ACCEL{FVIRTKEY | FCONTROL, ShortcutKey(item.shortcut), static_cast<WORD>(id)});
            }
            // The desktop's key for a program's help, not shown in the menu.
            if (item.command == layouts::Command::HelpContents) {
                shortcuts.push_back(ACCEL{FVIRTKEY, VK_F1, static_cast<WORD>(id)});
            }
        }
        AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), FromLayoutText(menu.caption).c_str());
    }
    // From here the window owns the bar and its popups and destroys them with itself, which is why
    // the destructor frees the accelerators but no menu.
    SetMenu(hwnd_, bar);
    if (!shortcuts.empty())
        accelerators_ = CreateAcceleratorTableW(shortcuts.data(), static_cast<int>(shortcuts.size()));
}

// Walks the table in order. That order is also the tab order of the child windows, and a panel has
// to stand before the controls it contains, because their places and colours are worked out from
// its entry in `panels`.
void LayoutWindow::buildControls(Grid* grid) {
    using layouts::ControlKind;
    HINSTANCE instance = GetModuleHandleW(nullptr);
    bool firstOption = true;
    struct PanelPlace {
        int left;
        int top;
        layouts::Colour background;
    };
    std::map<std::string, PanelPlace> panels;
    int nextId = kFirstControlId;
    for (const layouts::Control& c : layout_.controls) {
        int left = c.rect.left;
        int top = c.rect.top;
        layouts::Colour background = c.background;
        if (!c.container.empty()) {
            // Places inside a container are relative to it: a control at (120, 60) in a panel at
            // (600, 1200) lands at (720, 1260) twips. A control without a background of its own
            // takes the panel's.
            const PanelPlace& panel = panels[std::string(c.container)];
            left += panel.left;
            top += panel.top;
            if (!background.set) background = panel.background;
        }
        const TwipsRect twips{left, top, c.rect.width, c.rect.height};
        RECT pixels = pixelsOf(twips);
        // IsDialogMessageW turns Enter and Esc into commands with these two ids, so the flagged
        // buttons must carry them. The other entries take running numbers.
        const int id = (c.flags & layouts::kDefaultButton) != 0  ? IDOK
                       : (c.flags & layouts::kCancelButton) != 0 ? IDCANCEL
                                                                 : nextId++;
        HFONT font = fontFor(c.font);
        const std::wstring caption = FromLayoutText(c.caption);
        const wchar_t* windowClass = nullptr;
        DWORD style = WS_CHILD | WS_VISIBLE;
        switch (c.kind) {
            case ControlKind::Strip:
            case ControlKind::Panel:
                // Painted by the window: a child window would cover its neighbours.
                decorations_.push_back({pixels, twips, c.kind, background});
                if (c.kind == ControlKind::Panel) panels[std::string(c.name)] = {c.rect.left, c.rect.top, background};
                continue;
            case ControlKind::FileList:
                continue;
            case ControlKind::Grid:
                if (grid == nullptr) continue;
                grid_ = std::make_unique<GridListView>(hwnd_, id, *grid, pixels, font, dpi_);
                controls_[ControlKey(c.name, c.index)] = grid_->hwnd();
                placed_.push_back({grid_->hwnd(), &c, twips});
                continue;
            case ControlKind::Label:
                windowClass = WC_STATICW;
                // Without a width there is nothing to centre in, so such a label is left-aligned.
                style |= SS_NOPREFIX | (c.align == layouts::Align::Centre && c.rect.width > 0 ? SS_CENTER : SS_LEFT);
                break;
            case ControlKind::Picture:
                windowClass = WC_STATICW;
                style |= SS_ICON;
                break;
            case ControlKind::Option:
                windowClass = WC_BUTTONW;
                // The first option opens the group that the arrow keys move in. BS_RADIOBUTTON
                // does not check itself when clicked: the code that handles the click has to set
                // and clear the marks.
                style |= BS_RADIOBUTTON | WS_TABSTOP | (firstOption ? WS_GROUP : 0);
                firstOption = false;
                break;
            case ControlKind::Button:
                windowClass = WC_BUTTONW;
                style |= WS_TABSTOP | ((c.flags & layouts::kDefaultButton) != 0 ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
                break;
        }
        if ((c.flags & layouts::kDisabled) != 0) style |= WS_DISABLED;
        // A label with neither width nor height in the table is sized to its text, now and again
        // in setLabelText and rescale.
        const bool fitted = c.rect.width == 0 && c.rect.height == 0 && c.kind == ControlKind::Label;
        if (fitted) {
            const SIZE size = fittedSize(font, caption);
            pixels.right = pixels.left + size.cx;
            pixels.bottom = pixels.top + size.cy;
            // The alignment bits are one value, not separate flags, so the old one is cleared
            // before the new one goes in. Without word wrap the text stays on one line.
            style = (style & ~static_cast<DWORD>(SS_TYPEMASK)) | SS_LEFTNOWORDWRAP;
        }
        HWND child = CreateWindowExW(0, windowClass, caption.c_str(), style, pixels.left, pixels.top,
                                     pixels.right - pixels.left, pixels.bottom - pixels.top, hwnd_,
                                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        if (c.kind == ControlKind::Option) {
            // A themed option button draws its caption in the theme's colour,
            // not the one the table gives it.
            if (c.text.set) SetWindowTheme(child, L"", L"");
            if ((c.flags & layouts::kChecked) != 0) SendMessageW(child, BM_SETCHECK, BST_CHECKED, 0);
        }
        controls_[ControlKey(c.name, c.index)] = child;
        // Looked up by controlColour when the control asks for its colours. The grid has no entry
        // here, as it was handled above.
        colours_[child] = {c.text, background};
        if (fitted) fittedLabels_[child] = font;
        // Keeps a pointer into the table's controls, so they must stay in place as long as the
        // window. The twips already include the container's offset.
        placed_.push_back({child, &c, twips});
    }
}

// Converts the edges, not the width and height: two controls that meet at 1000 twips both turn
// that edge into the same pixel, with no gap or overlap from rounding.
RECT LayoutWindow::pixelsOf(const TwipsRect& twips) const {
    return RECT{dpi_.toPixelsX(twips.left), dpi_.toPixelsY(twips.top), dpi_.toPixelsX(twips.left + twips.width),
                dpi_.toPixelsY(twips.top + twips.height)};
}

// Works from the stored twips, not from the current pixels, so rounding does not add up over
// several changes of DPI. dpi_ is set first because fontFor, pixelsOf, fittedSize and sizeToTable
// all read it.
void LayoutWindow::rescale(const Dpi& dpi, const RECT& suggested) {
    dpi_ = dpi;
    // The fonts again at the new size; the old ones go once nothing uses them.
    std::map<std::string, HFONT> old;
    // Leaves fonts_ empty, so that fontFor creates fonts of the new height instead of returning
    // the old ones.
    old.swap(fonts_);
    SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(fontFor(layout_.font)), FALSE);
    for (const Placed& placed : placed_) {
        HFONT font = fontFor(placed.control->font);
        RECT pixels = pixelsOf(placed.twips);
        // A fitted label is measured with the text it shows now, which setLabelText may have
        // changed since the table's caption. At most 511 characters are read.
        if (const auto fitted = fittedLabels_.find(placed.window); fitted != fittedLabels_.end()) {
            fitted->second = font;
            wchar_t text[512] = {};
            GetWindowTextW(placed.window, text, 512);
            const SIZE size = fittedSize(font, text);
            pixels.right = pixels.left + size.cx;
            pixels.bottom = pixels.top + size.cy;
        }
        if (grid_ && placed.window == grid_->hwnd()) {
            grid_->rescale(dpi_, font, pixels);
            continue;
        }
        SendMessageW(placed.window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        SetWindowPos(placed.window, nullptr, pixels.left, pixels.top, pixels.right - pixels.left,
                     pixels.bottom - pixels.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    for (Decoration& decoration : decorations_) decoration.pixels = pixelsOf(decoration.twips);
    for (auto& [key, font] : old) DeleteObject(font);
    // Where the system suggests, at the table's size for the new DPI.
    const POINT at{suggested.left, suggested.top};
    // Only the corner of the suggested rectangle is used.
    sizeToTable(&at);
    RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// Gives the pixels a one-line label needs in `font`, with some spare width. It changes no window.
SIZE LayoutWindow::fittedSize(HFONT font, const std::wstring& text) const {
    HDC dc = GetDC(hwnd_);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE extent{};
    // An empty text still takes a line's height.
    const std::wstring measured = text.empty() ? std::wstring(L" ") : text;
    GetTextExtentPoint32W(dc, measured.c_str(), static_cast<int>(measured.size()), &extent);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(hwnd_, dc);
    if (text.empty()) extent.cx = 0;
    // Half a character to spare: the static control draws some texts a few
    // pixels wider than the font measures them ("Anytown, AN 00000" lost
    // half its last digit at 96 dpi).
    return SIZE{extent.cx + std::max(1L, metrics.tmAveCharWidth / 2 + 1), extent.cy};
}

// Use this instead of SetWindowTextW for labels whose text changes: a fitted label would otherwise
// keep the width of its old text and cut off a longer one. Labels with a size in the table keep
// it.
void LayoutWindow::setLabelText(HWND label, const std::wstring& text) {
    SetWindowTextW(label, text.c_str());
    const auto fitted = fittedLabels_.find(label);
    if (fitted == fittedLabels_.end()) return;
    const SIZE size = fittedSize(fitted->second, text);
    RECT before;
    GetWindowRect(label, &before);
    // GetWindowRect answers in screen coordinates, while InvalidateRect below wants those of the
    // client area.
    MapWindowPoints(nullptr, hwnd_, reinterpret_cast<POINT*>(&before), 2);
    SetWindowPos(label, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // What the longer text left behind is the window's to paint.
    InvalidateRect(hwnd_, &before, TRUE);
}

// Draws in table order, so a later decoration covers an earlier one. A panel without a colour
// leaves the window's background as it is, and a strip is a sunken edge with nothing filled in.
void LayoutWindow::paintDecorations(HDC dc) {
    for (const Decoration& decoration : decorations_) {
        RECT r = decoration.pixels;
        if (decoration.kind == layouts::ControlKind::Panel) {
            if (!decoration.background.set) continue;
            HBRUSH brush = CreateSolidBrush(ToColorRef(decoration.background));
            FillRect(dc, &r, brush);
            DeleteObject(brush);
        } else {
            DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT);
        }
    }
}

// Answers WM_CTLCOLORSTATIC and WM_CTLCOLORBTN: sets the colours in the control's DC and returns
// the brush for its background. A control without an entry, or without a background, gets the
// button face colour.
LRESULT LayoutWindow::controlColour(HDC dc, HWND child) {
    const auto found = colours_.find(child);
    if (found == colours_.end()) return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    const Colours& colours = found->second;
    if (colours.text.set) SetTextColor(dc, ToColorRef(colours.text));
    if (!colours.background.set) {
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    SetBkColor(dc, ToColorRef(colours.background));
    // The system does not free a brush returned from these messages, so one is made at a control's
    // first request and reused. controlBrushes_ finds it again, and brushes_ is the list the
    // destructor deletes from.
    auto& brush = controlBrushes_[child];
    if (brush == nullptr) {
        brush = CreateSolidBrush(ToColorRef(colours.background));
        brushes_.push_back(brush);
    }
    return reinterpret_cast<LRESULT>(brush);
}

// Centres on the whole monitor the window is on, taskbar included. The sum is done in twips by
// CenterOnScreen.
void LayoutWindow::centre() {
    RECT frame;
    GetWindowRect(hwnd_, &frame);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& screen = monitor.rcMonitor;
    const TwipsPoint corner =
        CenterOnScreen(dpi_.toTwipsX(screen.right - screen.left), dpi_.toTwipsY(screen.bottom - screen.top),
                       dpi_.toTwipsX(frame.right - frame.left), dpi_.toTwipsY(frame.bottom - frame.top));
    // The corner is relative to the monitor: on a second monitor that starts at x = 1920, a corner
    // at 500 pixels becomes 2420.
    SetWindowPos(hwnd_, nullptr, screen.left + dpi_.toPixelsX(corner.x), screen.top + dpi_.toPixelsY(corner.y), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Moves the mouse pointer to `button`. Does nothing for null or for a window that no longer
// exists.
void LayoutWindow::pointAt(HWND button) {
    RECT r;
    if (button == nullptr || !GetWindowRect(button, &r)) return;
    const TwipsRect onScreen{dpi_.toTwipsX(r.left), dpi_.toTwipsY(r.top), dpi_.toTwipsX(r.right - r.left),
                             dpi_.toTwipsY(r.bottom - r.top)};
    const PixelPoint target = PointAtButton(onScreen, dpi_.twipsPerPixelX(), dpi_.twipsPerPixelY());
    SetCursorPos(target.x, target.y);
}

void LayoutWindow::showPainted() {
    ShowWindow(hwnd_, SW_SHOWNOACTIVATE);
    UpdateWindow(hwnd_);
    // A window manager maps and frames the window when it gets to it, and
    // what reaches the window before that is lost: so the window's own sent,
    // posted and paint messages run (the display's exposures among them)
    // until the screen shows what it painted.
    const ULONGLONG start = GetTickCount64();
    for (;;) {
        MSG message;
        // The filter takes in the window and its children. Keyboard and mouse input is left in the
        // queue, so nothing the user does here is acted on before the caller is ready.
        while (PeekMessageW(&message, hwnd_, 0, 0, PM_REMOVE | PM_QS_SENDMESSAGE | PM_QS_POSTMESSAGE | PM_QS_PAINT)) {
            DispatchMessageW(&message);
        }
        if (onScreenAsPainted() || GetTickCount64() - start >= kPaintWaitMs) return;
        // Waits at most 5 ms at a time, because the screen can catch up without any message
        // arriving to say so.
        MsgWaitForMultipleObjectsEx(0, nullptr, 5, QS_SENDMESSAGE | QS_POSTMESSAGE | QS_PAINT, 0);
    }
}

// Compares the client area on the screen with the window's own pixels, byte by byte. Another
// window lying over it makes them differ, so showPainted needs its time limit.
bool LayoutWindow::onScreenAsPainted() const {
    RECT client;
    GetClientRect(hwnd_, &client);
    POINT origin{0, 0};
    ClientToScreen(hwnd_, &origin);
    const int width = client.right;
    const int height = client.bottom;
    // With no client area, as when minimized, there is nothing to wait for.
    if (width <= 0 || height <= 0) return true;
    HDC screen = GetDC(nullptr);
    // The window's pixels with its children's, as it painted them.
    HDC own = GetDCEx(hwnd_, nullptr, DCX_CACHE);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    // One bitmap of twice the height holds both copies, the screen's above and the window's below.
    // The negative height stores rows from the top down, so the first half of the memory is the
    // screen's copy.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -2 * height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bool same = false;
    if (bitmap != nullptr) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        BitBlt(memory, 0, 0, width, height, screen, origin.x, origin.y, SRCCOPY);
        BitBlt(memory, 0, height, width, height, own, 0, 0, SRCCOPY);
        // GDI may still be holding the copies back; they must be finished before the memory is
        // read directly.
        GdiFlush();
        // At 32 bits a pixel rows have no padding: 300 by 200 pixels make 240,000 bytes for each
        // half.
        const std::size_t half = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
        same = std::memcmp(bits, static_cast<const char*>(bits) + half, half) == 0;
        SelectObject(memory, old);
        DeleteObject(bitmap);
    }
    DeleteDC(memory);
    ReleaseDC(hwnd_, own);
    ReleaseDC(nullptr, screen);
    return same;
}

// Shows the window and runs a message loop of its own until modal_ is cleared or the loop is told
// to quit. The window is hidden at the end, not destroyed, so the caller can still read its
// controls.
void LayoutWindow::runModal() {
    HWND owner = GetWindow(hwnd_, GW_OWNER);
    // An owner that was already disabled, by another modal window for example, is left so at the
    // end.
    const bool ownerEnabled = owner != nullptr && IsWindowEnabled(owner);
    if (ownerEnabled) EnableWindow(owner, FALSE);
    ShowWindow(hwnd_, SW_SHOW);
    SetActiveWindow(hwnd_);
    modal_ = true;
    g_modalWindows.push_back(this);
    MSG message;
    while (modal_) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got <= 0) {
            // Leave the quit for the outer loop.
            if (got == 0) PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        if (!PreTranslate(message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    modal_ = false;
    g_modalWindows.pop_back();
    // The owner is enabled before this one hides, so that it takes the activation back.
    if (ownerEnabled) EnableWindow(owner, TRUE);
    ShowWindow(hwnd_, SW_HIDE);
}

// The innermost modal window, or null when none is running.
HWND LayoutWindow::FrontModal() { return g_modalWindows.empty() ? nullptr : g_modalWindows.back()->hwnd(); }

// True means the message is used up and must be neither translated nor dispatched. The order
// counts: accelerators come first, then the keys handled here, and IsDialogMessageW last, since it
// would take Enter and the arrows for itself.
bool LayoutWindow::PreTranslate(MSG& message) {
    HWND root = message.hwnd != nullptr ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
    if (root == nullptr) return false;
    wchar_t windowClass[64] = {};
    GetClassNameW(root, windowClass, 64);
    // Other windows of the thread, such as message boxes, keep something else in their user data,
    // so the class is checked before that value is used as a LayoutWindow.
    if (std::wstring_view(windowClass) != kLayoutWindowClass) return false;
    auto* window = reinterpret_cast<LayoutWindow*>(GetWindowLongPtrW(root, GWLP_USERDATA));
    if (window == nullptr) return false;
    if (window->accelerators_ != nullptr && TranslateAcceleratorW(root, window->accelerators_, &message)) return true;
    // With Alt held, Enter arrives as WM_SYSKEYDOWN.
    if (message.message == WM_SYSKEYDOWN && message.wParam == VK_RETURN && window->grid_ &&
        message.hwnd == window->grid_->hwnd()) {
        window->grid_->activateSelection();
        return true;
    }
    if (message.message == WM_KEYDOWN && window->moveInOptionGroup(message.hwnd, message.wParam)) return true;
    return IsDialogMessageW(root, &message) != FALSE;
}

// Moves the focus to the next or previous option and clicks it, so that the choice follows the
// focus. False leaves the key to the dialog handling; true means it was dealt with, even where
// there is no other option to go to.
bool LayoutWindow::moveInOptionGroup(HWND from, WPARAM key) {
    if (key != VK_UP && key != VK_DOWN && key != VK_LEFT && key != VK_RIGHT) return false;
    if (GetParent(from) != hwnd_ || (SendMessageW(from, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) == 0) return false;
    HWND next = GetNextDlgGroupItem(hwnd_, from, key == VK_UP || key == VK_LEFT);
    if (next == nullptr || next == from) return true;
    SetFocus(next);
    // BM_CLICK reaches onCommand just as a mouse click does. An option that is already checked is
    // not clicked again.
    if (SendMessageW(next, BM_GETCHECK, 0, 0) != BST_CHECKED) SendMessageW(next, BM_CLICK, 0, 0);
    return true;
}

int LayoutWindow::RunMessageLoop() {
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (!PreTranslate(message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return static_cast<int>(message.wParam);
}

// Calls must be paired, and they may nest: after two SetBusy(true) it takes two SetBusy(false) to
// get the arrow back. An extra false leaves the count at zero. The pointer is set at once, since
// WM_SETCURSOR comes only when the mouse moves.
void LayoutWindow::SetBusy(bool busy) {
    g_busyDepth += busy ? 1 : -1;
    if (g_busyDepth < 0) g_busyDepth = 0;
    SetCursor(LoadCursorW(nullptr, g_busyDepth > 0 ? IDC_WAIT : IDC_ARROW));
}

// Esc arrives as IDCANCEL even where the table has no cancel button, so it closes the window as
// well.
void LayoutWindow::onCommand(int id, int) {
    if (id == IDOK || id == IDCANCEL) onClose();
}

void LayoutWindow::onClose() { endModal(); }

LRESULT LayoutWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND: {
            const int id = LOWORD(wParam);
            // Menus and accelerators send an lParam of zero, controls their window handle. The id
            // is tested too, because the Enter and Esc commands can come without a handle.
            if (id >= kMenuCommandBase && lParam == 0) {
                onMenu(static_cast<layouts::Command>(id - kMenuCommandBase));
            } else {
                onCommand(id, HIWORD(wParam));
            }
            return 0;
        }
        case WM_NOTIFY: {
            LRESULT result = 0;
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            if (grid_ && header != nullptr && grid_->notify(*header, result)) return result;
            break;
        }
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
            return controlColour(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
        case WM_PAINT: {
            PAINTSTRUCT paint;
            // BeginPaint also marks the area as painted; without it WM_PAINT would come again
            // without end.
            HDC dc = BeginPaint(hwnd_, &paint);
            paintDecorations(dc);
            EndPaint(hwnd_, &paint);
            return 0;
        }
        case WM_SETCURSOR:
            // Controls pass WM_SETCURSOR to their parent first, so TRUE here keeps the wait
            // pointer over them too. A window with arrowPointer_ set keeps its usual pointers.
            if (g_busyDepth > 0 && !arrowPointer_) {
                SetCursor(LoadCursorW(nullptr, IDC_WAIT));
                return TRUE;
            }
            break;
        case DM_GETDEFID: {
            // Enter presses the focused push button, else the default one.
            HWND focus = GetFocus();
            if (focus != nullptr && GetParent(focus) == hwnd_ && IsWindowEnabled(focus) &&
                (SendMessageW(focus, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0) {
                return MAKELRESULT(GetDlgCtrlID(focus), DC_HASDEFID);
            }
            return MAKELRESULT(IDOK, DC_HASDEFID);
        }
        case WM_ACTIVATE:
            if (LOWORD(wParam) == WA_INACTIVE) {
                // Kept for the return, from a box or another program.
                HWND focus = GetFocus();
                if (focus != nullptr && IsChild(hwnd_, focus)) focus_ = focus;
            } else if (HIWORD(wParam) == 0) {
                // The remembered control may have been destroyed, disabled or hidden in the
                // meantime; the grid or else the OK button then takes its place.
                if (focus_ == nullptr || !IsWindow(focus_) || !IsWindowEnabled(focus_) || !IsWindowVisible(focus_))
                    focus_ = grid_ ? grid_->hwnd() : GetDlgItem(hwnd_, IDOK);
                if (focus_ != nullptr) {
                    SetFocus(focus_);
                    // DefWindowProcW would set the focus to the window itself and undo this.
                    return 0;
                }
            }
            break;
        case WM_DPICHANGED: {
            const auto* suggested = reinterpret_cast<const RECT*>(lParam);
            const RECT where = suggested != nullptr ? *suggested : RECT{};
            rescale(Dpi{LOWORD(wParam), HIWORD(wParam)}, where);
            return 0;
        }
        case WM_CLOSE:
            onClose();
            return 0;
        default:
            break;
    }
    return DefWindowProcW(hwnd_, message, wParam, lParam);
}

// The pointer is null before the constructor stores it and after the destructor clears it; the
// system's default handling serves the window in both cases.
LRESULT CALLBACK LayoutWindow::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* window = reinterpret_cast<LayoutWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (window == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
    return window->handle(message, wParam, lParam);
}

}  // namespace kelvarin::win32
