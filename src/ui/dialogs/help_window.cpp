#include "ui/dialogs/help_window.h"

#include <QAbstractTextDocumentLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QSplitter>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QUrl>
#include <vector>

namespace kelvarin::ui {

namespace {

// Item data: the heading's block number in the document.
constexpr int kBlockRole = Qt::UserRole;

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

    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->addWidget(contents_);
    splitter->addWidget(browser_);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({240, 620});
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
    resize(860, 620);

    browser_->setSource(QUrl::fromLocalFile(path));
    fillContents();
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

void HelpWindow::goToHeading(QTreeWidgetItem* item) {
    const QTextBlock block = browser_->document()->findBlockByNumber(item->data(0, kBlockRole).toInt());
    if (!block.isValid()) return;
    // The heading goes to the top of the view, as following an anchor does.
    const QRectF where = browser_->document()->documentLayout()->blockBoundingRect(block);
    browser_->verticalScrollBar()->setValue(static_cast<int>(where.top()));
}

}  // namespace kelvarin::ui
