/*
 * Turns the static layout tables into live Qt widgets and menus. For each control, BuildControls
 * finds the parent, has Make create the widget, applies font, colours and enabled state, and
 * lastly names and places it. The table's order matters: a container is found by its object name,
 * so it must be made before the controls inside it. BuildMenus does the same for menus and ties
 * each action to the caller's command handler.
 */
#include "ui/widgets/layout_builder.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

#include "ui/widgets/layout_controls.h"
#include "ui/widgets/twips.h"

namespace kelvarin::ui {

namespace {

QColor ToColor(const layouts::Colour& colour) { return QColor(colour.red, colour.green, colour.blue); }

void ApplyFont(QWidget* widget, const layouts::Font& wanted) {
    // An entry with nothing set leaves the widget's font alone. Once anything is set, an empty
    // family or zero size still keeps the widget's own, but bold and italic are both overwritten,
    // so a family alone also clears an inherited bold.
    if (wanted.family.empty() && wanted.points == 0 && !wanted.bold && !wanted.italic) return;  // the window's
    QFont font = widget->font();
    if (!wanted.family.empty()) font.setFamily(LayoutText(wanted.family));
    if (wanted.points > 0) font.setPointSizeF(wanted.points);
    font.setBold(wanted.bold);
    font.setItalic(wanted.italic);
    widget->setFont(font);
}

void ApplyColours(QWidget* widget, const layouts::Control& control) {
    QPalette colours = widget->palette();
    if (control.text.set) {
        colours.setColor(QPalette::WindowText, ToColor(control.text));
        // Buttons draw their caption in the ButtonText role, so WindowText alone would not colour
        // it.
        if (qobject_cast<QAbstractButton*>(widget) != nullptr)
            colours.setColor(QPalette::ButtonText, ToColor(control.text));
    }
    if (control.background.set) {
        colours.setColor(QPalette::Window, ToColor(control.background));
        // A child widget does not paint its Window colour unless it fills its background.
        widget->setAutoFillBackground(true);
    }
    widget->setPalette(colours);
}

// Creates the bare widget for one table entry. Null means the entry is left out: a file list, a
// grid without a maker, or a maker that returned null.
QWidget* Make(QWidget* parent, const layouts::Control& control, bool inDialog, const GridMaker& makeGrid) {
    using layouts::ControlKind;
    switch (control.kind) {
        case ControlKind::Strip:
            // This rect lacks the downward shift; PlaceControl applies it afterwards.
            return BorderedStrip(parent, ObjectName(control), control.rect);
        case ControlKind::Label:
        case ControlKind::Picture: {
            auto* label = new QLabel(parent);
            label->setTextFormat(Qt::PlainText);
            label->setText(LayoutText(control.caption));
            // A label fitted to its text needs no alignment.
            if (control.align == layouts::Align::Centre && control.rect.width > 0) {
                label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            }
            return label;
        }
        case ControlKind::Panel:
            return new QWidget(parent);
        case ControlKind::Option: {
            auto* option = new QRadioButton(LayoutText(control.caption), parent);
            // Radio buttons exclude each other among siblings, so options in different panels form
            // separate groups.
            option->setChecked((control.flags & layouts::kChecked) != 0);
            return option;
        }
        case ControlKind::Button: {
            auto* button = new QPushButton(LayoutText(control.caption), parent);
            // The default button carries its look everywhere; the main window
            // routes Enter and Esc itself, so its buttons take no default role
            // from the focus.
            button->setDefault((control.flags & layouts::kDefaultButton) != 0);
            if (!inDialog) button->setAutoDefault(false);
            return button;
        }
        case ControlKind::Grid:
            return makeGrid ? makeGrid(parent) : nullptr;
        case ControlKind::FileList:
            break;
    }
    return nullptr;
}

}  // namespace

QString ObjectName(const layouts::Control& control) {
    const QString name = LayoutText(control.name);
    // A negative index marks a control outside any array; index 0 still gets its suffix, "_0".
    return control.index < 0 ? name : name + QLatin1Char('_') + QString::number(control.index);
}

QString LayoutText(std::string_view text) {
    // Table texts are UTF-8, unlike the core's texts, which FromSystemText reads in the system's
    // character set. The length is passed because a string_view need not end in a null.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

namespace {

void PlaceControl(QWidget* widget, const layouts::Control& control, int shiftDown) {
    widget->setObjectName(ObjectName(control));
    const TwipsRect& r = control.rect;
    // Zero width and height together ask for the widget's natural size. If only one is zero, the
    // rect is used as it stands.
    if (r.width == 0 && r.height == 0) {
        widget->adjustSize();
        MoveInTwips(widget, r.left, r.top + shiftDown);
    } else {
        PlaceInTwips(widget, r.left, r.top + shiftDown, r.width, r.height);
    }
}

}  // namespace

void BuildControls(QWidget* client, const layouts::Window& window, const GridMaker& makeGrid, int shiftDown) {
    // This looks at the top-level window above `client`, so `client` must already be inside its
    // dialog when the controls are built.
    const bool inDialog = qobject_cast<QDialog*>(client->window()) != nullptr;
    for (const layouts::Control& control : window.controls) {
        QWidget* parent = client;
        int shift = shiftDown;
        if (!control.container.empty()) {
            // Only widgets already created and named can be found, and the search is by object
            // name: a panel with index 0 would be found as its name plus "_0".
            parent = client->findChild<QWidget*>(LayoutText(control.container));
            shift = 0;  // positions within the panel
        }
        QWidget* widget = Make(parent, control, inDialog, makeGrid);
        if (widget == nullptr) continue;
        // The grid view sets its own font and colours.
        if (control.kind != layouts::ControlKind::Grid) {
            // The font comes before placing, since PlaceControl may size the widget to its text
            // and that size depends on the font.
            ApplyFont(widget, control.font);
            ApplyColours(widget, control);
        }
        widget->setEnabled((control.flags & layouts::kDisabled) == 0);
        // A picture is sized to its picture once the window gives it one.
        if (control.kind == layouts::ControlKind::Picture) {
            widget->setObjectName(ObjectName(control));
            MoveInTwips(widget, control.rect.left, control.rect.top + shift);
        } else {
            PlaceControl(widget, control, shift);
        }
    }
}

void BuildMenus(QMenuBar* bar, std::span<const layouts::Menu> menus, const std::function<void(layouts::Command)>& run) {
    for (const layouts::Menu& menuLayout : menus) {
        QMenu* menu = bar->addMenu(LayoutText(menuLayout.caption));
        menu->setObjectName(LayoutText(menuLayout.name));
        for (const layouts::MenuItem& item : menuLayout.items) {
            // An empty caption stands for a separator; its name, shortcut and command are not
            // used.
            if (item.caption.empty()) {
                menu->addSeparator();
                continue;
            }
            QAction* action = menu->addAction(LayoutText(item.caption));
            action->setObjectName(LayoutText(item.name));
            switch (item.shortcut) {
                case layouts::Shortcut::None:
                    break;
                case layouts::Shortcut::CtrlS:
                    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
                    break;
                case layouts::Shortcut::CtrlInsert:
                    // Ctrl+C too, the desktop's copy key; the menu shows the first.
                    action->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Insert), QKeySequence(Qt::CTRL | Qt::Key_C)});
                    break;
                case layouts::Shortcut::CtrlP:
                    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
                    break;
            }
            // Disabling an action turns off its shortcuts as well as its menu entry.
            action->setEnabled((item.flags & layouts::kDisabled) == 0);
            const layouts::Command command = item.command;
            // The handler and the command are copied into the connection, so the caller's function
            // object may go after this call; whatever it refers to must last as long as the
            // actions do. With the action as context, the connection ends with it.
            QObject::connect(action, &QAction::triggered, action, [run, command] { run(command); });
        }
    }
}

}  // namespace kelvarin::ui
