#include "ui/widgets/program_icon.h"

#include <QPainter>
#include <QPixmap>
#include <functional>

namespace kelvarin::ui {

namespace {

// Icons are drawn rather than loaded, so they need no image plugin. Each is
// drawn on a 32-unit canvas at every size the windows ask for.
QIcon DrawnIcon(const std::function<void(QPainter&)>& draw) {
    QIcon icon;
    for (int size : {16, 32, 48}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(size / 32.0, size / 32.0);
        painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
        draw(painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

QIcon DrawnProgramIcon() {
    // A sheet of listing under a magnifying glass (resources/icons/kelvarin.svg
    // is the same drawing for the icon theme).
    return DrawnIcon([](QPainter& painter) {
        painter.setBrush(QColor(0xF4, 0xF4, 0xF4));
        painter.drawRect(QRectF(3.5, 4.5, 19, 24));
        painter.setPen(QPen(QColor(0x00, 0x00, 0xC0), 2));
        for (int y : {10, 14, 18}) painter.drawLine(QPointF(7, y), QPointF(y == 18 ? 13 : 19, y));
        painter.setPen(QPen(QColor(0xC0, 0x00, 0x00), 2.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QPointF(20, 19), 6, 6);
        painter.setPen(QPen(QColor(0xC0, 0x00, 0x00), 3.5, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(24.5, 23.5), QPointF(29, 28));
    });
}

}  // namespace

QIcon ProgramIcon() {
    // An installed program finds its icon in the icon theme, where the desktop
    // shows it too; the drawn one stands in where none is installed.
    return QIcon::fromTheme(QStringLiteral("kelvarin"), DrawnProgramIcon());
}

QIcon PropertiesIcon() {
    // A sheet with an information mark.
    return DrawnIcon([](QPainter& painter) {
        painter.setBrush(QColor(0xE0, 0xE0, 0xE0));
        painter.drawRect(QRectF(5.5, 3.5, 21, 25));
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x00, 0x00, 0xC0));
        painter.drawEllipse(QPointF(16, 10), 2.2, 2.2);
        painter.drawRect(QRectF(14, 14, 4, 10));
    });
}

}  // namespace kelvarin::ui
