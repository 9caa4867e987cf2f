#pragma once

#include <QWidget>

class QSplitter;
class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;

namespace kelvarin::ui {

// The help document's name; it is installed beside the executable.
inline const QString kHelpFileName = QStringLiteral("kelvarin.html");

// The program's help: the document in a browser, with a contents list of its
// headings beside it. A modeless window, destroyed when closed.
class HelpWindow : public QWidget {
    Q_OBJECT
  public:
    // `path` must name an existing HTML file.
    HelpWindow(const QString& path, QWidget* parent);

    QTextBrowser* browser() const { return browser_; }
    QTreeWidget* contents() const { return contents_; }

  private:
    void fillContents();
    // Sizes the window so every heading reads whole and centres it over the
    // main window, within the screen.
    void fitAndPlace(QWidget* mainWindow);
    void goToHeading(QTreeWidgetItem* item);

    QSplitter* splitter_ = nullptr;
    QTextBrowser* browser_ = nullptr;
    QTreeWidget* contents_ = nullptr;
};

}  // namespace kelvarin::ui
