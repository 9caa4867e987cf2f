#pragma once

// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include <functional>
#include <string>
#include <vector>

#include "platform/grid.h"
#include "win32/twips.h"

namespace kelvarin::win32 {

// A grid shown as a virtual list view (LVS_OWNERDATA): the view asks for the
// cells it paints, so a listing of 32,767 rows shows at once without copying.
// No header row: the headings are labels of their own above it.
class GridListView {
  public:
    GridListView(HWND parent, int id, Grid& grid, const RECT& pixels, HFONT font, const Dpi& dpi);
    ~GridListView();
    GridListView(const GridListView&) = delete;
    GridListView& operator=(const GridListView&) = delete;

    HWND hwnd() const { return view_; }
    // At a new DPI: the font, the place and the column widths.
    void rescale(const Dpi& dpi, HFONT font, const RECT& pixels);
    // Takes the grid's row count and column widths again and repaints.
    void refresh();
    // The parent's WM_NOTIFY from this view; true when it was handled.
    bool notify(const NMHDR& header, LRESULT& result);

    // Opens the selection's first row, as a double click on it does
    // (Alt+Enter: Enter alone is the window's default button).
    void activateSelection();

    // A row double-clicked or opened with Alt+Enter.
    std::function<void(int row)> onActivate;
    // A row's tooltip in the system's character set; empty for none.
    std::function<std::string(int row)> rowNote;

    // Lets the user select several rows, and lists the selected ones.
    void allowManySelected();
    std::vector<int> selectedRows() const;

  private:
    LRESULT paintCell(NMLVCUSTOMDRAW& draw);

    Grid& grid_;
    Dpi dpi_;
    HWND view_ = nullptr;
};

}  // namespace kelvarin::win32
