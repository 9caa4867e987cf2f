#pragma once

#include <QMainWindow>
#include <memory>

#include "flows/controller.h"
#include "flows/front_end.h"
#include "layouts/window_layout.h"
#include "listing/session.h"
#include "platform/directory_queries.h"
#include "platform/memory_status.h"

class QAction;
class QLabel;
class QPushButton;
class QRadioButton;

namespace kelvarin::ui {

class Form3;
class GridView;

// The main window: the listing of the watched directory, its summary, the
// directory choice and the commands. Its flows run in the core's Controller;
// the window is their Qt front-end.
class Form1 : public QMainWindow, public flows::FrontEnd {
    Q_OBJECT
  public:
    explicit Form1(Session& session, QWidget* parent = nullptr);
    ~Form1() override;

    // Centres the window, shows it and loads (or on the first run creates)
    // the Windows directory's baseline. Problems are told in warning boxes.
    void startUp();

    Session& session() { return session_; }
    flows::Controller& controller() { return controller_; }
    GridView* listingView() const { return listingGrid_; }
    // The summary as shown under the listing.
    QString summaryText() const;

    // Where Help finds kelvarin.html (beside the executable, whatever
    // --data-dir says) and where the About box reads the memory figures.
    void setHelpDirectory(std::string directory) { helpDirectory_ = std::move(directory); }
    void setMemInfoPath(std::string path) { memInfoPath_ = std::move(path); }

    // flows::FrontEnd
    bool askYesNo(const std::string& question) override;
    flows::Answer askYesNoCancel(const std::string& question) override;
    void warn(const std::string& text) override;
    void inform(const std::string& text) override;
    void setBusy(bool busy) override;
    void setSaveEnabled(bool enabled) override;
    void selectOption(DirectoryChoice choice) override;
    void showSummary(const std::string& text) override;
    void showScanningIndicator() override;
    void closeScanningIndicator() override;
    void showChangeReport(Grid& report) override;
    void showProperties() override;
    void putOnClipboard(const std::string& text) override;
    std::unique_ptr<flows::PrintDocument> openPrintDocument() override;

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
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildControls();
    void buildMenus();
    void run(layouts::Command command);
    // Message boxes and dialogs open over the window in front: the change
    // report while it is up, else this one.
    QWidget* dialogParent();
    // Once a modal window over this one has gone: the window active again,
    // the focus where it was (the listing, if that control is gone).
    void takeBackFocus();

    Session& session_;
    flows::Controller controller_;
    GridView* listingGrid_ = nullptr;
    QLabel* summaryLabel_ = nullptr;
    QRadioButton* windowsOption_ = nullptr;
    QRadioButton* systemOption_ = nullptr;
    QPushButton* scanButton_ = nullptr;
    QPushButton* exitButton_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    QAction* saveAction_ = nullptr;
    std::unique_ptr<Form3> scanningIndicator_;
    std::string helpDirectory_ = ProgramDirectory();
    std::string memInfoPath_ = kProcMemInfoPath;
};

}  // namespace kelvarin::ui
