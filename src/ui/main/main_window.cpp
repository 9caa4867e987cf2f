/*
 * Builds the main window from a layout table and ties it to the flows controller in both
 * directions. Buttons, menu commands and activated rows go out to controller_, which calls back
 * into this window for questions, messages, the busy pointer, the Save state and the dialogs. Both
 * sides work on the one Session, whose listing grid is the one displayed. The callbacks use
 * widgets that exist only once the constructor has finished, so the controller's work begins in
 * startUp.
 */
#include "ui/main/main_window.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTimer>

#include "layouts/main_window_layout.h"
#include "output/clipboard_copy.h"
#include "output/print_command.h"
#include "ui/dialogs/about_box.h"
#include "ui/dialogs/change_report.h"
#include "ui/dialogs/help_window.h"
#include "ui/dialogs/properties_dialog.h"
#include "ui/dialogs/scanning_indicator.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/grid_view.h"
#include "ui/widgets/layout_builder.h"
#include "ui/widgets/message_boxes.h"
#include "ui/widgets/program_icon.h"
#include "ui/widgets/twips.h"
#include "ui/widgets/window_placement.h"

namespace kelvarin::ui {

namespace {

// Yields null when no child has that name and type. The callers use the result unchecked, so the
// names here and in the layout table must agree.
template <class Widget>
Widget* Child(QWidget* parent, const char* name) {
    return parent->findChild<Widget*>(QString::fromLatin1(name));
}

}  // namespace

Form1::Form1(Session& session, QWidget* parent) : QMainWindow(parent), session_(session), controller_(session, *this) {
    setObjectName(LayoutText(layouts::kForm1.name));
    setWindowTitle(LayoutText(layouts::kForm1.caption));
    setWindowIcon(ProgramIcon());
    setFont(PlainFont());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    buildControls();
    buildMenus();
    // The window takes its size from its contents, the fixed client area plus the menu bar, and
    // the user cannot resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // Every modal window's hiding, boxes included, wherever it was opened.
    qApp->installEventFilter(this);
}

Form1::~Form1() = default;

void Form1::buildControls() {
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(TwipsToPixelsX(layouts::kForm1.width), TwipsToPixelsY(layouts::kForm1.height));
    setCentralWidget(client);
    // This callback sets listingGrid_, so BuildControls has to come before the connect that uses
    // it.
    BuildControls(client, layouts::kForm1, [this](QWidget* parent) {
        listingGrid_ = new GridView(session_.listing(), parent);
        return listingGrid_;
    });
    connect(listingGrid_, &GridView::rowActivated, this, [this](int row) { controller_.openListingRow(row); });

    windowsOption_ = Child<QRadioButton>(client, "Option1");
    systemOption_ = Child<QRadioButton>(client, "Option2");
    auto* options = new QButtonGroup(this);
    options->addButton(windowsOption_);
    options->addButton(systemOption_);
    // The clicked signal comes from the user and not from setChecked, so selectOption can move the
    // mark without starting another switch. Clicking the option already chosen still reaches
    // switchTo.
    connect(windowsOption_, &QRadioButton::clicked, this, [this] { controller_.switchTo(DirectoryChoice::Windows); });
    connect(systemOption_, &QRadioButton::clicked, this, [this] { controller_.switchTo(DirectoryChoice::System); });
    summaryLabel_ = Child<QLabel>(client, "Label6");

    scanButton_ = Child<QPushButton>(client, "Command1");
    saveButton_ = Child<QPushButton>(client, "Command3");
    exitButton_ = Child<QPushButton>(client, "Command2");
    connect(scanButton_, &QPushButton::clicked, this, &Form1::scan);
    connect(saveButton_, &QPushButton::clicked, this, &Form1::save);
    connect(exitButton_, &QPushButton::clicked, this, &Form1::close);
}

void Form1::buildMenus() {
    BuildMenus(menuBar(), layouts::kForm1.menus, [this](layouts::Command command) { run(command); });
    saveAction_ = findChild<QAction*>(QStringLiteral("mnuActionItem1"));
    // The Save button is the only flag for unsaved results; the menu item follows it.
    QMenu* action = findChild<QMenu*>(QStringLiteral("mnuAction"));
    // Refreshed on opening as well as in setSaveEnabled, so the item matches the button even if
    // only the button was changed.
    connect(action, &QMenu::aboutToShow, this, [this] { saveAction_->setEnabled(saveButton_->isEnabled()); });
    // The desktop's key for a program's help, not shown in the menu.
    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this, &Form1::showHelpContents);
}

void Form1::run(layouts::Command command) {
    switch (command) {
        case layouts::Command::Scan:
            scan();
            break;
        case layouts::Command::Save:
            save();
            break;
        case layouts::Command::UndoSave:
            controller_.undoSave();
            break;
        case layouts::Command::Copy:
            copyListing();
            break;
        case layouts::Command::Print:
            printListing();
            break;
        case layouts::Command::Exit:
            close();
            break;
        case layouts::Command::HelpContents:
            showHelpContents();
            break;
        case layouts::Command::About:
            showAbout();
            break;
        // Accept Selected belongs to the change report and does nothing here. With no default
        // case, the compiler can warn when a new command is left out.
        case layouts::Command::AcceptSelected:
        case layouts::Command::None:
            break;
    }
}

void Form1::startUp() {
    show();
    CenterOnScreen(this);
    listingGrid_->applyColumnWidths();
    // The arrow keys move in the listing at once.
    listingGrid_->setFocus();
    PointAtButton(scanButton_);
    // Comes last, so any box the controller opens has a visible, placed window as its parent.
    controller_.startUp();
}

QString Form1::summaryText() const { return summaryLabel_->text(); }

// A box opened while a dialog is up must belong to that dialog, or it could end up behind it. For
// example, a warning raised by Copy in the change report gets the report as its parent, not this
// window.
QWidget* Form1::dialogParent() {
    QWidget* modal = QApplication::activeModalWidget();
    return modal != nullptr ? modal : this;
}

bool Form1::askYesNo(const std::string& question) {
    return AskQuestion(dialogParent(), FromSystemText(question), QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

flows::Answer Form1::askYesNoCancel(const std::string& question) {
    switch (AskQuestion(dialogParent(), FromSystemText(question),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
        case QMessageBox::Yes:
            return flows::Answer::Yes;
        case QMessageBox::No:
            return flows::Answer::No;
        // Any result other than Yes or No, such as dismissing the box, counts as Cancel.
        default:
            return flows::Answer::Cancel;
    }
}

void Form1::warn(const std::string& text) { ShowWarning(dialogParent(), text); }

void Form1::inform(const std::string& text) { ShowInformation(dialogParent(), FromSystemText(text)); }

// Override cursors form a stack, so each true needs its own false: after two calls with true, a
// single false still leaves the wait cursor showing.
void Form1::setBusy(bool busy) {
    if (busy) QApplication::setOverrideCursor(Qt::WaitCursor);
    else QApplication::restoreOverrideCursor();
}

void Form1::setSaveEnabled(bool enabled) {
    saveButton_->setEnabled(enabled);
    saveAction_->setEnabled(enabled);
}

void Form1::selectOption(DirectoryChoice choice) {
    QRadioButton* option = choice == DirectoryChoice::Windows ? windowsOption_ : systemOption_;
    const QSignalBlocker quiet(option);
    option->setChecked(true);
}

void Form1::showSummary(const std::string& text) {
    summaryLabel_->setText(FromSystemText(text));
    // Fitted to its text, its left edge where it is.
    summaryLabel_->adjustSize();
}

// The box has both a parent and an owning pointer. The pointer is a member, so it deletes the box
// before the parent would delete its remaining children.
void Form1::showScanningIndicator() {
    scanningIndicator_ = std::make_unique<Form3>(this);
    scanningIndicator_->showPainted();
}

void Form1::closeScanningIndicator() { scanningIndicator_.reset(); }

// Blocks until the report is closed. Meanwhile the report calls controller_ for copy, print,
// accept and row opening, so the controller must be ready for those calls before this returns.
void Form1::showChangeReport(Grid& report) {
    Form2 form2(report, controller_, this);
    form2.exec();
}

void Form1::showProperties() {
    Form4 form4(session_, dialogParent());
    form4.exec();
}

void Form1::putOnClipboard(const std::string& text) { output::PutOnClipboard(text); }

std::unique_ptr<flows::PrintDocument> Form1::openPrintDocument() { return output::OpenPrintDocument(dialogParent()); }

void Form1::scan() { controller_.scan(); }

void Form1::save() { controller_.save(); }

void Form1::copyListing() { controller_.copy(session_.listing()); }

void Form1::printListing() { controller_.print(session_.listing()); }

// Installed on the application, so it sees the events of every object; the widget check is what
// makes the cast valid. It only observes, and passes each event on.
bool Form1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Hide && watched != this && watched->isWidgetType()) {
        auto* window = static_cast<QWidget*>(watched);
        if (window->isWindow() && window->isModal()) {
            // Deferred to the event loop, so the focus is taken back after the hiding has finished
            // rather than in the middle of it.
            QTimer::singleShot(0, this, &Form1::takeBackFocus);
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void Form1::takeBackFocus() {
    // With dialogs stacked, closing the upper one leaves the focus to the one below; only when the
    // last is gone does this window take it.
    if (!isVisible() || QApplication::activeModalWidget() != nullptr) return;
    QWidget* target = focusWidget();
    // The last focused widget may have been disabled meanwhile, as the Save button can be; the
    // listing then takes the focus.
    if (target == nullptr || !target->isVisible() || !target->isEnabled()) target = listingGrid_;
    activateWindow();
    target->setFocus(Qt::OtherFocusReason);
}

// The Exit button, the Exit command, Escape and the title bar all end up here, so the controller's
// answer decides for each of them.
void Form1::closeEvent(QCloseEvent* event) {
    if (controller_.closeRequested()) event->accept();
    else event->ignore();
}

void Form1::keyPressEvent(QKeyEvent* event) {
    // Scan is the default button and Exit the cancel button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // An enabled push button with the focus takes Enter itself: on Save it saves, while on an
        // option button it scans.
        auto* focused = qobject_cast<QPushButton*>(focusWidget());
        (focused != nullptr && focused->isEnabled() ? focused : scanButton_)->click();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        exitButton_->click();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void Form1::showHelpContents() {
    const QString path =
        QFile::decodeName(QByteArray::fromStdString(helpDirectory_)) + QLatin1Char('/') + kHelpFileName;
    // HelpWindow requires an existing file. The check runs on each request, even when the window
    // is already open.
    if (!QFileInfo(path).isFile()) {
        ShowWarning(this, QStringLiteral("Cannot find the help file %1.").arg(path));
        return;
    }
    // One help window at a time; Contents brings it back to the front.
    auto* help = findChild<HelpWindow*>();
    // The window is found through its parent rather than a stored pointer, because it deletes
    // itself on closing and a stored pointer would dangle.
    if (help == nullptr) help = new HelpWindow(path, this);
    help->show();
    help->raise();
    help->activateWindow();
}

void Form1::showAbout() {
    // Made afresh for each showing, so the memory figures are current.
    Form6 form6(this, memInfoPath_, session_.locale());
    form6.exec();
}

}  // namespace kelvarin::ui
