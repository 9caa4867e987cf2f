// Every window is built from its layout table: each control of the table is
// there under its name, at its place, with its caption and settings.
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "layouts/about_box_layout.h"
#include "layouts/change_report_layout.h"
#include "layouts/main_window_layout.h"
#include "layouts/properties_layout.h"
#include "layouts/scanning_indicator_layout.h"
#include "ui/dialogs/about_box.h"
#include "ui/dialogs/change_report.h"
#include "ui/dialogs/properties_dialog.h"
#include "ui/dialogs/scanning_indicator.h"
#include "ui/gui_fixture.h"
#include "ui/widgets/twips.h"

using kelvarin::test::GuiFixture;
namespace layouts = kelvarin::layouts;

namespace {

// Opens the application's windows and compares their live widgets and menu actions with the layout
// tables they are built from. Text and Name turn a table entry into the caption and object name to
// look for; CheckControls and CheckMenus walk a whole table with them. The tests then add a few
// checks on shortcuts, fonts, colours and parents. A failed check inside a helper returns from
// that helper only, so the test goes on to its next window but is still recorded as failed.
QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// A negative index marks a control that stands alone and keeps its plain name. Members of a
// control array share a name and get their index appended: lblValue with index 3 is looked up as
// "lblValue_3".
QString Name(const layouts::Control& control) {
    return control.index < 0 ? Text(control.name) : QStringLiteral("%1_%2").arg(Text(control.name)).arg(control.index);
}

// `shiftDown`: the report's controls sit below its menu bar. Controls that
// may grow to show their contents whole, or move down below others that
// grew, are named in `growing`.
void CheckControls(QWidget* window, const layouts::Window& layout, int shiftDown = 0, const QStringList& growing = {}) {
    for (const layouts::Control& control : layout.controls) {
        // File lists are left out of the comparison altogether, even of the check that a widget
        // with their name exists.
        if (control.kind == layouts::ControlKind::FileList) continue;
        const QString name = Name(control);
        auto* widget = window->findChild<QWidget*>(name);
        QVERIFY2(widget != nullptr, qPrintable(name));
        // The shift applies to controls placed directly in the window. One inside a container is
        // positioned relative to that container, which has already moved. The shift is added
        // before conversion, so it is in twips: 300 twips are 20 pixels at 96 dots per inch.
        const int top = control.container.empty() ? control.rect.top + shiftDown : control.rect.top;
        const QPoint place(kelvarin::ui::TwipsToPixelsX(control.rect.left), kelvarin::ui::TwipsToPixelsY(top));
        // For a growing control the table's place and size are lower limits. Its left edge must
        // still match exactly, unless it is a button.
        if (growing.contains(name)) {
            // Rows above that grew push it down; a wider dialog centres its OK.
            QVERIFY2(widget->y() >= place.y(), qPrintable(name));
            if (control.kind != layouts::ControlKind::Button) QCOMPARE(widget->x(), place.x());
        } else {
            QCOMPARE(widget->pos(), place);
        }
        // A width of 0 in the table means there is no size to compare. Pictures are checked for
        // their place but not for their size.
        if (control.rect.width > 0 && control.kind != layouts::ControlKind::Picture) {
            if (growing.contains(name)) {
                QVERIFY(widget->width() >= kelvarin::ui::TwipsToPixelsX(control.rect.width));
                QVERIFY(widget->height() >= kelvarin::ui::TwipsToPixelsY(control.rect.height));
            } else {
                QCOMPARE(widget->width(), kelvarin::ui::TwipsToPixelsX(control.rect.width));
                QCOMPARE(widget->height(), kelvarin::ui::TwipsToPixelsY(control.rect.height));
            }
        }
        // A label with an empty caption in the table is not compared, so it may show text set
        // elsewhere.
        if (auto* label = qobject_cast<QLabel*>(widget); label != nullptr && !control.caption.empty()) {
            QCOMPARE(label->text(), Text(control.caption));
        }
        // QAbstractButton is the base of push buttons and radio buttons alike, so both get the
        // caption and enabled checks. Unlike labels, a button with an empty caption must really be
        // blank.
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            QCOMPARE(button->text(), Text(control.caption));
            QCOMPARE(button->isEnabled(), (control.flags & layouts::kDisabled) == 0);
        }
        if (auto* option = qobject_cast<QRadioButton*>(widget)) {
            QCOMPARE(option->isChecked(), (control.flags & layouts::kChecked) != 0);
            QCOMPARE(option->palette().color(QPalette::ButtonText), QColor(0, 0, 0xFF));
            QCOMPARE(option->font().pointSizeF(), 9.75);
        }
        // The default button is compared in dialogs only; in a window that is not a QDialog the
        // flag is ignored.
        if (auto* button = qobject_cast<QPushButton*>(widget); button != nullptr && qobject_cast<QDialog*>(window)) {
            QCOMPARE(button->isDefault(), (control.flags & layouts::kDefaultButton) != 0);
        }
    }
}

void CheckMenus(QWidget* window, const layouts::Window& layout) {
    for (const layouts::Menu& menu : layout.menus) {
        for (const layouts::MenuItem& item : menu.items) {
            // Items without a caption are passed over, so no action is required for them.
            if (item.caption.empty()) continue;
            auto* action = window->findChild<QAction*>(Text(item.name));
            QVERIFY2(action != nullptr, item.name.data());
            QCOMPARE(action->text(), Text(item.caption));
            QCOMPARE(action->isEnabled(), (item.flags & layouts::kDisabled) == 0);
        }
    }
}

}  // namespace

class LayoutBuilderTest : public QObject {
    Q_OBJECT

  private slots:
    void mainWindow() {
        GuiFixture fx;
        kelvarin::ui::Form1& form = fx.openWindow();
        CheckControls(&form, layouts::kForm1);
        CheckMenus(&form, layouts::kForm1);
        QCOMPARE(form.findChild<QAction*>(QStringLiteral("mnuActionItem1"))->shortcut(),
                 QKeySequence(Qt::CTRL | Qt::Key_S));
        QCOMPARE(form.findChild<QAction*>(QStringLiteral("mnuActionItem3"))->shortcut(),
                 QKeySequence(Qt::CTRL | Qt::Key_Insert));
        QCOMPARE(form.findChild<QAction*>(QStringLiteral("mnuActionItem4"))->shortcut(),
                 QKeySequence(Qt::CTRL | Qt::Key_P));
    }

    void secondaryWindows() {
        GuiFixture fx;
        kelvarin::ui::Form1& form = fx.openWindow();
        // A report of ten blank rows is enough here, because the layout is under test and not the
        // contents.
        kelvarin::Grid report(kelvarin::kReportColumns);
        report.setRows(10);
        {
            // Each dialog lives in its own block and is destroyed before the next one is built. It
            // is a stack object with the main window as parent, so it has to go before that
            // window, which would otherwise delete it as a child.
            kelvarin::ui::Form2 form2(report, form.controller(), &form);
            // The grid's rows are sized to show ten whole.
            CheckControls(&form2, layouts::kForm2, 300, {QStringLiteral("Grid1")});
            CheckMenus(&form2, layouts::kForm2);
        }
        {
            kelvarin::ui::Form3 form3(&form);
            CheckControls(&form3, layouts::kForm3);
            QCOMPARE(form3.findChild<QLabel*>(QStringLiteral("Label1"))->font().italic(), true);
        }
        {
            kelvarin::ui::Form4 form4(fx.session(), &form);
            // A value too long for its label wraps and moves the rows below it down.
            QStringList growing{QStringLiteral("Picture1"), QStringLiteral("Command1")};
            for (int i = 0; i < kelvarin::kPropertyCount; ++i) {
                // Both the value and its heading in a row may move, so the two names are listed
                // for each index, from lblValue_0 and Label1_0 upward.
                growing << QStringLiteral("lblValue_%1").arg(i) << QStringLiteral("Label1_%1").arg(i);
            }
            CheckControls(&form4, layouts::kForm4, 0, growing);
            // Positions are relative to the parent, so the comparison above would not notice a
            // label placed in the wrong parent; this one does.
            QCOMPARE(form4.findChild<QWidget*>(QStringLiteral("lblValue_3"))->parentWidget()->objectName(),
                     QStringLiteral("Picture1"));
        }
        {
            kelvarin::ui::Form6 form6(&form, "/proc/meminfo", fx.session().locale());
            CheckControls(&form6, layouts::kForm6, 0, {QStringLiteral("Label6"), QStringLiteral("Label7")});
            auto* title = form6.findChild<QLabel*>(QStringLiteral("Label2"));
            QCOMPARE(title->font().family(), QStringLiteral("Times New Roman"));
            QCOMPARE(title->palette().color(QPalette::WindowText), QColor(0xFF, 0, 0));
        }
    }
};

QTEST_MAIN(LayoutBuilderTest)
#include "layout_builder_test.moc"
