#include "ui/dialogs/help_window.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QUrl>
#include <algorithm>
#include <vector>

namespace kelvarin::ui {

namespace {

// Item data: the heading's block number in the document.
constexpr int kBlockRole = Qt::UserRole;

// Pixels: the document's column, the window's height, room left around it on
// the screen and beside the longest heading.
constexpr int kBrowserWidth = 620;
constexpr int kWindowHeight = 620;
constexpr int kScreenMargin = 20;
constexpr int kListSlack = 8;

}  // namespace

HelpWindow::HelpWindow(const QString& path, QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("HelpWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Kelvarin Help"));
    if (parent != nullptr) setWindowIcon(parent->windowIcon());

    contents_ = new QTreeWidget;
    contents_->setObjectName(QStringLiteral("contents"));
    contents_->setHeaderHidden(true);
    contents_->setColumnCount(1);
    browser_ = new QTextBrowser;
    browser_->setObjectName(QStringLiteral("browser"));
    browser_->setOpenExternalLinks(true);

    splitter_ = new QSplitter(Qt::Horizontal);
    splitter_->addWidget(contents_);
    splitter_->addWidget(browser_);
    splitter_->setStretchFactor(1, 1);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter_);

    browser_->setSource(QUrl::fromLocalFile(path));
    fillContents();
    fitAndPlace(parent);
    connect(contents_, &QTreeWidget::itemClicked, this, &HelpWindow::goToHeading);
    connect(contents_, &QTreeWidget::itemActivated, this, &HelpWindow::goToHeading);
}

void HelpWindow::fillContents() {
    // Each heading nests under the nearest heading of a higher rank before it.
    std::vector<std::pair<int, QTreeWidgetItem*>> open;
    for (QTextBlock block = browser_->document()->begin(); block.isValid(); block = block.next()) {
        const int level = block.blockFormat().headingLevel();
        const QString title = block.text().simplified();
        if (level == 0 || title.isEmpty()) continue;
        while (!open.empty() && open.back().first >= level) open.pop_back();
        auto* item = open.empty() ? new QTreeWidgetItem(contents_) : new QTreeWidgetItem(open.back().second);
        item->setText(0, title);
        item->setData(0, kBlockRole, block.blockNumber());
        open.emplace_back(level, item);
    }
    contents_->expandAll();
}

void HelpWindow::fitAndPlace(QWidget* mainWindow) {
    const QScreen* screen = mainWindow != nullptr ? mainWindow->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // The contents list as wide as its longest heading, so none is cut short.
    const QAbstractItemView* list = contents_;  // the tree's own measure, indentation included
    const int listWidth = list->sizeHintForColumn(0) + 2 * contents_->frameWidth() +
                          contents_->verticalScrollBar()->sizeHint().width() + kListSlack;
    const int width = std::min(listWidth + kBrowserWidth, area.width() - 2 * kScreenMargin);
    const int height = std::min(kWindowHeight, area.height() - 2 * kScreenMargin);
    resize(width, height);
    splitter_->setSizes({std::min(listWidth, width / 2), std::max(width - listWidth, width / 2)});

    // Centred over the main window, and kept on the screen.
    QRect placed(QPoint(0, 0), size());
    placed.moveCenter(mainWindow != nullptr ? mainWindow->frameGeometry().center() : area.center());
    placed.moveLeft(std::clamp(placed.left(), area.left(), std::max(area.left(), area.right() + 1 - width)));
    placed.moveTop(std::clamp(placed.top(), area.top(), std::max(area.top(), area.bottom() + 1 - height)));
    move(placed.topLeft());
}

void HelpWindow::goToHeading(QTreeWidgetItem* item) {
    const QTextBlock block = browser_->document()->findBlockByNumber(item->data(0, kBlockRole).toInt());
    if (!block.isValid()) return;
    // The heading goes to the top of the view, as following an anchor does.
    const QRectF where = browser_->document()->documentLayout()->blockBoundingRect(block);
    browser_->verticalScrollBar()->setValue(static_cast<int>(where.top()));
}

}  // namespace kelvarin::ui
