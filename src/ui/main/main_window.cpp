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

#include "listing/listing_row.h"
#include "output/clipboard_copy.h"
#include "output/print_command.h"
#include "ui/dialogs/about_box.h"
#include "ui/dialogs/change_report.h"
#include "ui/dialogs/help_window.h"
#include "ui/dialogs/properties_dialog.h"
#include "ui/dialogs/scanning_indicator.h"
#include "ui/widgets/busy_pointer.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/grid_view.h"
#include "ui/widgets/layout_controls.h"
#include "ui/widgets/message_boxes.h"
#include "ui/widgets/program_icon.h"
#include "ui/widgets/twips.h"
#include "ui/widgets/window_placement.h"

namespace kelvarin::ui {

namespace {

constexpr int kFormWidth = 7020;
constexpr int kFormHeight = 6105;

QPushButton* Button(QWidget* parent, const char* name, const QString& text, int left, int top) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    PlaceInTwips(button, left, top, 1095, 375);
    return button;
}

QRadioButton* Option(QWidget* parent, const char* name, const QString& text, int left) {
    auto* option = new QRadioButton(text, parent);
    option->setObjectName(QString::fromLatin1(name));
    option->setFont(LayoutFont("Arial", 9.75));
    QPalette colours = option->palette();
    colours.setColor(QPalette::WindowText, Qt::blue);
    colours.setColor(QPalette::ButtonText, Qt::blue);
    option->setPalette(colours);
    PlaceInTwips(option, left, 5040, 1455, 255);
    return option;
}

}  // namespace

Form1::Form1(Session& session, QWidget* parent) : QMainWindow(parent), session_(session) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(kProgramTitle);
    setWindowIcon(ProgramIcon());
    setFont(PlainFont());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    buildControls();
    buildMenus();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void Form1::buildControls() {
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(TwipsToPixelsX(kFormWidth), TwipsToPixelsY(kFormHeight));
    setCentralWidget(client);

    BorderedStrip(client, "Label1", 0, 0, 8000, 40);
    FittedLabel(client, "Label2", QStringLiteral("File Name"), 600, 240);
    FittedLabel(client, "Label3", QStringLiteral("Size"), 3780, 240);
    FittedLabel(client, "Label4", QStringLiteral("Date"), 4560, 240);
    FittedLabel(client, "Label5", QStringLiteral("Time"), 5760, 240);
    BorderedStrip(client, "Image1", 90, 480, 6855, 4400);

    grid1_ = new GridView(session_.listing(), client);
    grid1_->setObjectName(QStringLiteral("Grid1"));
    PlaceInTwips(grid1_, 130, 510, 6795, 4335);
    connect(grid1_, &GridView::rowActivated, this, &Form1::showProperties);

    option1_ = Option(client, "Option1", QStringLiteral("&WINDOWS"), 480);
    option2_ = Option(client, "Option2", QStringLiteral("&SYSTEM"), 5400);
    option1_->setChecked(true);
    auto* options = new QButtonGroup(this);
    options->addButton(option1_);
    options->addButton(option2_);
    connect(option1_, &QRadioButton::clicked, this, [this] { optionClicked(DirectoryChoice::Windows); });
    connect(option2_, &QRadioButton::clicked, this, [this] { optionClicked(DirectoryChoice::System); });

    // The summary sits centred between the two option buttons.
    label6_ = new QLabel(client);
    label6_->setObjectName(QStringLiteral("Label6"));
    label6_->setFont(LayoutFont("Arial", 9.75));
    label6_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    PlaceInTwips(label6_, 1935, 5040, 5400 - 1935, 255);

    command1_ = Button(client, "Command1", QStringLiteral("Scan"), 1800, 5520);
    command3_ = Button(client, "Command3", QStringLiteral("Save"), 3000, 5520);
    command2_ = Button(client, "Command2", QStringLiteral("Exit"), 4200, 5520);
    command3_->setEnabled(false);
    // Scan carries the default button's look; Enter reaches it from anywhere.
    command1_->setDefault(true);
    // Tab leaves the listing for the commands, then the options.
    setTabOrder(grid1_, command1_);
    setTabOrder(command1_, command3_);
    setTabOrder(command3_, command2_);
    setTabOrder(command2_, option1_);
    setTabOrder(option1_, option2_);
    connect(command1_, &QPushButton::clicked, this, &Form1::scan);
    connect(command3_, &QPushButton::clicked, this, &Form1::save);
    connect(command2_, &QPushButton::clicked, this, &Form1::close);
}

void Form1::buildMenus() {
    QMenu* action = menuBar()->addMenu(QStringLiteral("&Action"));
    action->setObjectName(QStringLiteral("mnuAction"));
    auto item = [this](QMenu* menu, const char* name, const QString& text, const QKeySequence& keys) {
        QAction* a = menu->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        if (!keys.isEmpty()) a->setShortcut(keys);
        return a;
    };
    connect(item(action, "mnuActionItem0", QStringLiteral("Sca&n"), {}), &QAction::triggered, this, &Form1::scan);
    saveAction_ = item(action, "mnuActionItem1", QStringLiteral("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(saveAction_, &QAction::triggered, this, &Form1::save);
    saveAction_->setEnabled(false);
    action->addSeparator();
    connect(item(action, "mnuActionItem3", QStringLiteral("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_Insert)),
            &QAction::triggered, this, &Form1::copyListing);
    connect(item(action, "mnuActionItem4", QStringLiteral("&Print"), QKeySequence(Qt::CTRL | Qt::Key_P)),
            &QAction::triggered, this, &Form1::printListing);
    action->addSeparator();
    connect(item(action, "mnuActionItem6", QStringLiteral("E&xit"), {}), &QAction::triggered, this, &Form1::close);
    // The Save button is the only flag for unsaved results; the menu item follows it.
    connect(action, &QMenu::aboutToShow, this, [this] { saveAction_->setEnabled(command3_->isEnabled()); });

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    connect(item(help, "mnuHelpItem0", QStringLiteral("&Contents"), {}), &QAction::triggered, this,
            &Form1::showHelpContents);
    help->addSeparator();
    connect(item(help, "mnuHelpItem2", QStringLiteral("&About Kelvarin"), {}), &QAction::triggered, this,
            &Form1::showAbout);
}

void Form1::startUp() {
    show();
    CenterOnScreen(this);
    Session::Outcome outcome;
    {
        BusyPointer busy;
        grid1_->applyColumnWidths();
        PointAtButton(command1_);
        outcome = session_.startUp();
        showSummary();
        setUnsaved(outcome.saveFailed);
    }
    showWarnings(outcome);
}

QString Form1::summaryText() const { return label6_->text(); }

void Form1::setUnsaved(bool unsaved) {
    command3_->setEnabled(unsaved);
    saveAction_->setEnabled(unsaved);
}

void Form1::showSummary() { label6_->setText(FromSystemText(session_.summaryText())); }

void Form1::showWarnings(const Session::Outcome& outcome) {
    for (const std::string& warning : outcome.warnings) ShowWarning(this, warning);
}

bool Form1::saveBaseline(DirectoryChoice which) {
    Status status = Status::Ok();
    {
        BusyPointer busy;
        status = session_.saveFor(which);
    }
    if (!status) {
        ShowWarning(this, status.message());
        return false;
    }
    setUnsaved(false);
    return true;
}

void Form1::save() {
    // Ctrl+S reaches here even while the menu item shows stale state.
    if (!command3_->isEnabled()) return;
    saveBaseline(session_.state().choice);
}

void Form1::scan() {
    Grid report(kReportColumns);
    ScanResult result;
    {
        BusyPointer busy;
        Form3 indicator(this);
        indicator.showPainted();
        result = session_.scan(report);
        showSummary();
    }
    // The pointer is back to normal while the user reads the outcome.
    if (!result.status) {
        ShowWarning(this, result.status.message());
        return;
    }
    if (!result.unmeasuredWarning.empty()) ShowWarning(this, result.unmeasuredWarning);
    if (result.changeCount == 0) {
        // Files that could not be compared: "no changes" would be a guess.
        if (!result.unmeasuredWarning.empty()) return;
        ShowInformation(this, session_.state().choice == DirectoryChoice::Windows
                                  ? QStringLiteral("There have been no changes to your Windows directory.")
                                  : QStringLiteral("There have been no changes to your System directory."));
        return;
    }
    {
        Form2 form2(report, session_, this);
        form2.exec();
    }
    setUnsaved(true);
}

void Form1::closeEvent(QCloseEvent* event) {
    if (!command3_->isEnabled()) {
        event->accept();
        return;
    }
    switch (AskQuestion(this, QStringLiteral("Do you wish to save the current Kelvarin?"),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
        case QMessageBox::Yes:
            // A save that fails keeps the window open with its results.
            if (saveBaseline(session_.state().choice)) event->accept();
            else event->ignore();
            break;
        case QMessageBox::No:
            event->accept();
            break;
        default:
            event->ignore();
            break;
    }
}

void Form1::keyPressEvent(QKeyEvent* event) {
    // Scan is the default button and Exit the cancel button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        auto* focused = qobject_cast<QPushButton*>(focusWidget());
        (focused != nullptr && focused->isEnabled() ? focused : command1_)->click();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        command2_->click();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void Form1::showProperties(int row) { ShowPropertiesOf(session_, session_.listing().cell(row, kNameColumn), this); }

void Form1::copyListing() { output::CopyGrid(session_.listing()); }

void Form1::printListing() { output::PrintGridCommand(this, session_.listing(), session_); }

void Form1::showHelpContents() {
    const QString path =
        QFile::decodeName(QByteArray::fromStdString(helpDirectory_)) + QLatin1Char('/') + kHelpFileName;
    if (!QFileInfo(path).isFile()) {
        ShowWarning(this, QStringLiteral("Cannot find the help file %1.").arg(path));
        return;
    }
    // One help window at a time; Contents brings it back to the front.
    auto* help = findChild<HelpWindow*>();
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
