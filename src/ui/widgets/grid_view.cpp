/*
 * Shows a Grid as a read-only table with single-row selection, fed by a GridModel that the view
 * owns. Double-click and Alt+Enter both end in activateSelection, which records the row in the
 * Grid and then emits rowActivated. Column widths are read again after each structure change. The
 * free room at the end of the last column is measured on demand, cached in lastColumnSpare_ and
 * used by updateGeometries to decide whether a horizontal scroll bar is worth showing.
 */
#include "ui/widgets/grid_view.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QScrollBar>
#include <algorithm>

#include "ui/widgets/grid_model.h"
#include "ui/widgets/twips.h"

namespace kelvarin::ui {

GridView::GridView(Grid& grid, QWidget* parent) : QTableView(parent), grid_(grid), model_(new GridModel(grid, this)) {
    setModel(model_);
    QFont font(QStringLiteral("Courier New"));
    font.setPointSizeF(8.25);
    font.setStyleHint(QFont::Monospace);
    setFont(font);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // Fixed row heights let the view scroll a long listing without measuring rows.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(QFontMetrics(font).height() + 2);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setShowGrid(true);
    // Tab leaves the grid for the next control, as in a dialog; the arrow
    // keys move between cells.
    setTabKeyNavigation(false);
    QPalette colours = palette();
    colours.setColor(QPalette::Text, palette().color(QPalette::WindowText));
    setPalette(colours);
    applyColumnWidths();
    connect(model_, &GridModel::structureChanged, this, &GridView::applyColumnWidths);
    // The spare room depends on the last column's text and width. This is connected after
    // applyColumnWidths, so a value measured while the old widths still stood is dropped too.
    const auto remeasure = [this] { lastColumnSpare_ = -1; };
    connect(model_, &GridModel::structureChanged, this, remeasure);
    connect(model_, &QAbstractItemModel::dataChanged, this, remeasure);
    connect(model_, &QAbstractItemModel::modelReset, this, remeasure);

    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) { activateSelection(); });
}

void GridView::activateSelection() {
    const QModelIndexList rows = selectionModel()->selectedRows();
    int first = -1;
    for (const QModelIndex& index : rows) first = first < 0 ? index.row() : std::min(first, index.row());
    // With no selected row the current cell decides; without one either, its row is -1 and nothing
    // is activated.
    if (first < 0) first = currentIndex().row();
    if (first < 0) return;
    // Set before the signal, so receivers can already read the row from the Grid.
    grid_.setSelectionRow(first);
    emit rowActivated(first);
}

namespace {

// The keypad's Enter carries KeypadModifier, which is masked out so that it counts as well.
// Further modifiers, as in Alt+Shift+Enter, do not match.
bool IsAltEnter(const QKeyEvent* key) {
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
           (key->modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier;
}

}  // namespace

bool GridView::event(QEvent* event) {
    // Ctrl+C reaches the window's shortcuts: it copies what Copy copies,
    // not the current cell.
    if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        // Accepting the override would claim the key for this widget as an ordinary key press;
        // ignored, it goes on to shortcut matching. Returning true keeps the base class from
        // deciding otherwise.
        event->ignore();
        return true;
    }
    return QTableView::event(event);
}

void GridView::keyPressEvent(QKeyEvent* event) {
    if (IsAltEnter(event)) {
        activateSelection();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        // Reached when no shortcut took the key. The base class would copy the current cell;
        // ignoring the event hands it to the parent.
        event->ignore();
        return;
    }
    QTableView::keyPressEvent(event);
}

// `rows` must be above zero, as it divides the height. With 198 pixels inside the frame and 8
// rows, each gets 24 and 6 pixels stay blank at the bottom.
void GridView::fitRows(int rows) {
    const int inside = height() - 2 * frameWidth();
    const int rowHeight = std::max(1, inside / rows);
    // The header's minimum is lowered first so that it permits a smaller row height; it is never
    // raised here.
    verticalHeader()->setMinimumSectionSize(std::min(verticalHeader()->minimumSectionSize(), rowHeight));
    verticalHeader()->setDefaultSectionSize(rowHeight);
}

// Reads the last column of every row, hence the cache. Trailing blanks do not count as text: with
// 10 characters of 7 pixels the text needs 74, so a column 120 pixels wide has 46 to spare.
int GridView::lastColumnSpare() {
    if (lastColumnSpare_ >= 0) return lastColumnSpare_;
    const int last = grid_.columns() - 1;
    if (last < 0) return lastColumnSpare_ = 0;
    std::size_t longest = 0;
    for (int row = 0; row < grid_.rows(); ++row) {
        const std::string& text = grid_.cell(row, last);
        const std::size_t end = text.find_last_not_of(' ');
        if (end != std::string::npos) longest = std::max(longest, end + 1);
    }
    // The grid's font is fixed-pitch; a cell keeps a few pixels of margin.
    const int textWidth = fontMetrics().horizontalAdvance(QLatin1Char('0')) * static_cast<int>(longest) + 4;
    lastColumnSpare_ = std::max(0, columnWidth(last) - textWidth);
    return lastColumnSpare_;
}

void GridView::updateGeometries() {
    QTableView::updateGeometries();
    int columns = 0;
    for (int c = 0; c < model_->columnCount(); ++c) columns += columnWidth(c);
    const int overhang = columns - viewport()->width();
    // With columns of 600 pixels in a viewport of 585 the overhang is 15; a spare of 46 covers it
    // and the bar stays off. An overhang of 60 would cut text, so the bar may appear.
    const Qt::ScrollBarPolicy wanted =
        overhang > 0 && overhang <= lastColumnSpare() ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
    // Set only on a change, because setting the policy lays the view out again and can lead back
    // into this method.
    if (horizontalScrollBarPolicy() != wanted) setHorizontalScrollBarPolicy(wanted);
    // An earlier scroll position would otherwise leave the left edge out of sight with no bar to
    // bring it back.
    if (wanted == Qt::ScrollBarAlwaysOff) horizontalScrollBar()->setValue(0);
}

void GridView::applyColumnWidths() {
    for (int c = 0; c < grid_.columns(); ++c) setColumnWidth(c, TwipsToPixelsX(grid_.columnWidth(c)));
}

}  // namespace kelvarin::ui
