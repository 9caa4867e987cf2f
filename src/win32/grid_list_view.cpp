/*
 * Shows a Grid in a list view that holds no text of its own. The view asks for cells through
 * notifications, which the parent window passes to notify(), and paintCell() draws them straight
 * from the grid. A change in the grid reaches the view through a listener that runs refresh(). The
 * grid is held by reference and must outlive this object.
 */
#include "win32/grid_list_view.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

#include "win32/text.h"

namespace kelvarin::win32 {

GridListView::GridListView(HWND parent, int id, Grid& grid, const RECT& pixels, HFONT font, const Dpi& dpi)
    : grid_(grid), dpi_(dpi) {
    view_ = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                            WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_NOCOLUMNHEADER |
                                LVS_SINGLESEL | LVS_SHOWSELALWAYS,
                            pixels.left, pixels.top, pixels.right - pixels.left, pixels.bottom - pixels.top, parent,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    SendMessageW(view_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    ListView_SetExtendedListViewStyle(view_, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_INFOTIP);
    // A report view shows nothing without columns, so they are inserted before the first
    // refresh(). Their number is fixed here; refresh() only sets their widths.
    for (int c = 0; c < grid_.columns(); ++c) {
        LVCOLUMNW column{};
        column.mask = LVCF_WIDTH | LVCF_SUBITEM;
        column.cx = dpi_.toPixelsX(grid_.columnWidth(c));
        column.iSubItem = c;
        SendMessageW(view_, LVM_INSERTCOLUMNW, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&column));
    }
    grid_.setListener([this](Grid::Change) { refresh(); });
    refresh();
}

// The listener holds a pointer to this object, so it is taken off before a later change in the
// grid could call it.
GridListView::~GridListView() { grid_.setListener(nullptr); }

void GridListView::allowManySelected() {
    SetWindowLongPtrW(view_, GWL_STYLE, GetWindowLongPtrW(view_, GWL_STYLE) & ~static_cast<LONG_PTR>(LVS_SINGLESEL));
}

// Each search starts after the row found last, so the rows come out in ascending order without
// duplicates. No selection gives an empty list.
std::vector<int> GridListView::selectedRows() const {
    std::vector<int> rows;
    for (int row = ListView_GetNextItem(view_, -1, LVNI_SELECTED); row >= 0;
         row = ListView_GetNextItem(view_, row, LVNI_SELECTED)) {
        rows.push_back(row);
    }
    return rows;
}

void GridListView::rescale(const Dpi& dpi, HFONT font, const RECT& pixels) {
    // Set before refresh(), which works out the column widths in pixels from it.
    dpi_ = dpi;
    SendMessageW(view_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SetWindowPos(view_, nullptr, pixels.left, pixels.top, pixels.right - pixels.left, pixels.bottom - pixels.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    refresh();
}

void GridListView::refresh() {
    for (int c = 0; c < grid_.columns(); ++c) ListView_SetColumnWidth(view_, c, dpi_.toPixelsX(grid_.columnWidth(c)));
    // Tells the view how many rows it may ask for. LVSICF_NOSCROLL keeps the scroll position when
    // the count changes, and the repaint below is needed for cells whose text changed while the
    // count did not.
    ListView_SetItemCountEx(view_, grid_.rows(), LVSICF_NOSCROLL);
    InvalidateRect(view_, nullptr, TRUE);
}

// Returns true when the notification came from this view and was dealt with; result is then the
// reply for the parent to give. False leaves it to the parent's other handling.
bool GridListView::notify(const NMHDR& header, LRESULT& result) {
    if (header.hwndFrom != view_) return false;
    result = 0;
    switch (header.code) {
        case LVN_GETDISPINFOW: {
            auto& item = reinterpret_cast<NMLVDISPINFOW&>(const_cast<NMHDR&>(header)).item;
            if ((item.mask & LVIF_TEXT) == 0 || item.pszText == nullptr || item.cchTextMax <= 0) return true;
            // The text is ended first, so a row or column outside the grid reads as empty instead
            // of showing what the buffer held before.
            item.pszText[0] = L'\0';
            if (item.iItem < 0 || item.iItem >= grid_.rows() || item.iSubItem < 0 || item.iSubItem >= grid_.columns())
                return true;
            const std::string& cell = grid_.cell(item.iItem, item.iSubItem);
            if (cell.empty()) return true;
            const int length = MultiByteToWideChar(CP_ACP, 0, cell.data(), static_cast<int>(cell.size()), item.pszText,
                                                   item.cchTextMax - 1);
            item.pszText[length] = L'\0';
            return true;
        }
        case LVN_GETINFOTIPW: {
            auto& tip = reinterpret_cast<NMLVGETINFOTIPW&>(const_cast<NMHDR&>(header));
            if (!rowNote || tip.pszText == nullptr || tip.cchTextMax <= 0 || tip.iItem < 0 || tip.iItem >= grid_.rows())
                return true;
            const std::wstring note = FromSystemText(rowNote(tip.iItem));
            if (note.empty()) return true;
            // Replaces the cell's own text, which the view offers first.
            const std::size_t length = std::min(note.size(), static_cast<std::size_t>(tip.cchTextMax - 1));
            // A long note is cut to leave room for the closing null: a buffer of 80 characters
            // takes 79 of the note.
            note.copy(tip.pszText, length);
            tip.pszText[length] = L'\0';
            return true;
        }
        case NM_CUSTOMDRAW:
            result = paintCell(reinterpret_cast<NMLVCUSTOMDRAW&>(const_cast<NMHDR&>(header)));
            return true;
        // A double click on a row.
        case LVN_ITEMACTIVATE:
            activateSelection();
            return true;
        default:
            return false;
    }
}

// The view asks in stages, and each reply requests the next finer one: the whole list, then a row,
// then a cell. Only the cell stage draws, and without the first two replies it would never come.
LRESULT GridListView::paintCell(NMLVCUSTOMDRAW& draw) {
    switch (draw.nmcd.dwDrawStage) {
        case CDDS_PREPAINT:
            return CDRF_NOTIFYITEMDRAW;
        case CDDS_ITEMPREPAINT:
            return CDRF_NOTIFYSUBITEMDRAW;
        case CDDS_ITEMPREPAINT | CDDS_SUBITEM:
            break;
        default:
            return CDRF_DODEFAULT;
    }
    // The cells are drawn here so that their text is cut at the column's
    // edge like a grid's, not shortened with an ellipsis: the padding of a
    // cell is part of its text.
    const int row = static_cast<int>(draw.nmcd.dwItemSpec);
    const int column = draw.iSubItem;
    if (row < 0 || row >= grid_.rows() || column < 0 || column >= grid_.columns()) return CDRF_DODEFAULT;
    RECT cell{};
    // For column 0 LVIR_BOUNDS means the whole row, so the label's rectangle is used there;
    // otherwise filling the first cell would paint over the others.
    ListView_GetSubItemRect(view_, row, column, column == 0 ? LVIR_LABEL : LVIR_BOUNDS, &cell);
    const bool selected = (ListView_GetItemState(view_, row, LVIS_SELECTED) & LVIS_SELECTED) != 0;
    const bool focused = GetFocus() == view_;
    // A selected row stays visible in the button colour while the focus is elsewhere, and then
    // keeps the normal text colour.
    const int back = selected ? (focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE) : COLOR_WINDOW;
    FillRect(draw.nmcd.hdc, &cell, GetSysColorBrush(back));
    SetTextColor(draw.nmcd.hdc, GetSysColor(selected && focused ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    SetBkMode(draw.nmcd.hdc, TRANSPARENT);
    const std::wstring text = FromSystemText(grid_.cell(row, column));
    RECT inside = cell;
    inside.left += 2;
    DrawTextW(draw.nmcd.hdc, text.c_str(), static_cast<int>(text.size()), &inside,
              DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER);
    // Stops the view from drawing its own text over the cell.
    return CDRF_SKIPDEFAULT;
}

void GridListView::activateSelection() {
    const int row = ListView_GetNextItem(view_, -1, LVNI_SELECTED);
    if (row >= 0 && row < grid_.rows() && onActivate) {
        // The grid learns the row before the handler runs, so the handler finds the selection
        // already up to date.
        grid_.setSelectionRow(row);
        onActivate(row);
    }
}

}  // namespace kelvarin::win32
