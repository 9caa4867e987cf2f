#pragma once

#include <QMainWindow>

#include "listing/session.h"
#include "platform/directory_queries.h"
#include "platform/memory_status.h"

class QAction;
class QLabel;
class QPushButton;
class QRadioButton;

namespace kelvarin::ui {

class GridView;

// The main window: the listing of the watched directory, its summary, the
// directory choice and the commands.
class Form1 : public QMainWindow {
    Q_OBJECT
  public:
    explicit Form1(Session& session, QWidget* parent = nullptr);

    // Centres the window, shows it and loads (or on the first run creates)
    // the Windows directory's baseline. Problems are told in warning boxes.
    void startUp();

    Session& session() { return session_; }
    GridView* listingView() const { return grid1_; }
    // The summary as shown under the listing.
    QString summaryText() const;

    // Where Help finds kelvarin.html (beside the executable, whatever
    // --data-dir says) and where the About box reads the memory figures.
    void setHelpDirectory(std::string directory) { helpDirectory_ = std::move(directory); }
    void setMemInfoPath(std::string path) { memInfoPath_ = std::move(path); }

  public slots:
    void scan();
    void save();
    void copyListing();
    void printListing();
    void showHelpContents();
    void showAbout();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void buildControls();
    void buildMenus();
    // The Save button is the only flag for unsaved results; the menu item follows it.
    void setUnsaved(bool unsaved);
    void showSummary();
    void showWarnings(const Session::Outcome& outcome);
    // Writes the listing as the baseline of `which` and disables Save; false
    // (after a warning, Save left enabled) when it could not be saved.
    bool saveBaseline(DirectoryChoice which);
    void showProperties(int row);

    // Directory switch.
    void optionClicked(DirectoryChoice choice);
    bool offerToSave(DirectoryChoice leaving);
    void selectOption(DirectoryChoice choice);

    Session& session_;
    GridView* grid1_ = nullptr;
    QLabel* label6_ = nullptr;
    QRadioButton* option1_ = nullptr;
    QRadioButton* option2_ = nullptr;
    QPushButton* command1_ = nullptr;
    QPushButton* command2_ = nullptr;
    QPushButton* command3_ = nullptr;
    QAction* saveAction_ = nullptr;
    std::string helpDirectory_ = ProgramDirectory();
    std::string memInfoPath_ = kProcMemInfoPath;
};

}  // namespace kelvarin::ui
