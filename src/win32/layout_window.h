#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "layouts/window_layout.h"
#include "platform/grid.h"
#include "win32/grid_list_view.h"
#include "win32/twips.h"

namespace kelvarin::win32 {

// Menu items send WM_COMMAND with this base plus their layouts::Command.
inline constexpr int kMenuCommandBase = 1000;
// The window class every window built from a layout table has.
inline constexpr wchar_t kLayoutWindowClass[] = L"KelvarinLayoutWindow";

// A window built from its layout table: frame, caption, menus with their
// shortcuts, and the controls in twips at the screen's real DPI. The default
// button has the id IDOK and the cancel button IDCANCEL, so Enter and Esc
// reach them through IsDialogMessage. Strips and panels are painted by the
// window itself. Subclasses answer the commands.
class LayoutWindow {
  public:
    LayoutWindow(const layouts::Window& layout, HWND owner, Grid* grid = nullptr);
    virtual ~LayoutWindow();
    LayoutWindow(const LayoutWindow&) = delete;
    LayoutWindow& operator=(const LayoutWindow&) = delete;

    HWND hwnd() const { return hwnd_; }
    const Dpi& dpi() const { return dpi_; }
    // The control of the table named `name` (with `index` in a control array).
    HWND control(std::string_view name, int index = -1) const;
    GridListView* grid() const { return grid_.get(); }

    // Sets a label's text and, for a label sized to fit its text, its size
    // to the new text; its top-left corner stays.
    void setLabelText(HWND label, const std::wstring& text);
    // Moves the frame to the centre of its screen.
    void centre();
    // Rests the mouse pointer on `button`.
    void pointAt(HWND button);
    // Shows the window with its owner disabled and runs messages until
    // endModal(); the window is hidden again when it returns.
    void runModal();
    void endModal() { modal_ = false; }
    // Shows the window without activating it and returns once the screen
    // shows it as painted (or a bounded while has passed): for a window that
    // stays up while the thread is held, which paints nothing meanwhile.
    // Only the window's own messages run; user input waits.
    void showPainted();
    // Keeps the arrow over this window while the program is busy.
    void keepArrowPointer() { arrowPointer_ = true; }

    // The message loop's pre-translation for every layout window: the menu
    // shortcuts (and F1 for Help Contents), Alt+Enter on a grid, the arrow
    // keys between option buttons, then Tab, Enter, Esc and mnemonics. True
    // when handled.
    static bool PreTranslate(MSG& message);
    // Runs messages until WM_QUIT; returns its code.
    static int RunMessageLoop();
    // The busy pointer, kept while anything is busy.
    static void SetBusy(bool busy);
    // The modal layout window in front, or null.
    static HWND FrontModal();

  protected:
    // A button or menu command; `id` is the control's or the menu's.
    virtual void onCommand(int id, int code);
    // The menu items' commands.
    virtual void onMenu(layouts::Command) {}
    // The close box, Alt+F4 and the cancel button's default.
    virtual void onClose();
    virtual LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);

  private:
    static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void buildMenus();
    void buildControls(Grid* grid);
    // The arrow keys select within an option group (focus and click). True when handled.
    bool moveInOptionGroup(HWND from, WPARAM key);
    HFONT fontFor(const layouts::Font& font);
    void paintDecorations(HDC dc);
    bool onScreenAsPainted() const;
    RECT pixelsOf(const TwipsRect& twips) const;
    // The frame around the table's client size at the present DPI, moved to
    // `at` when given.
    void sizeToTable(const POINT* at);
    // Lays the window out again at a new DPI (WM_DPICHANGED), its frame at
    // the suggested place.
    void rescale(const Dpi& dpi, const RECT& suggested);
    // The pixel size of `text` in `font` as a label fitted to it takes it.
    SIZE fittedSize(HFONT font, const std::wstring& text) const;
    LRESULT controlColour(HDC dc, HWND control);

    struct Decoration {
        RECT pixels;
        TwipsRect twips;
        layouts::ControlKind kind;
        layouts::Colour background;
    };
    struct Colours {
        layouts::Colour text;
        layouts::Colour background;
    };

    const layouts::Window& layout_;
    HWND hwnd_ = nullptr;
    Dpi dpi_;
    HACCEL accelerators_ = nullptr;
    std::map<std::string, HWND> controls_;
    std::map<HWND, Colours> colours_;
    std::map<HWND, HFONT> fittedLabels_;
    // Every child window with its table row and its place in twips.
    struct Placed {
        HWND window;
        const layouts::Control* control;
        TwipsRect twips;
    };
    std::vector<Placed> placed_;
    std::map<std::string, HFONT> fonts_;
    std::vector<HBRUSH> brushes_;
    std::map<HWND, HBRUSH> controlBrushes_;
    std::vector<Decoration> decorations_;
    std::unique_ptr<GridListView> grid_;
    // The control that has the focus when the window is active: the grid,
    // else the default button, until the user moves it.
    HWND focus_ = nullptr;
    bool modal_ = false;
    bool arrowPointer_ = false;
};

// The control-array name of a layout control, as `control()` takes it: "Label1"
// or "Label1_9".
std::string ControlKey(std::string_view name, int index);

}  // namespace kelvarin::win32
