#include "ui/widgets/program_icon.h"

#include <QPainter>
#include <QPixmap>

namespace kelvarin::ui {

namespace {

// A sheet of listing under a magnifying glass, drawn rather than loaded so
// the icon needs no image plugin.
QPixmap DrawIcon(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 32.0, size / 32.0);
    painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
    painter.setBrush(QColor(0xF4, 0xF4, 0xF4));
    painter.drawRect(QRectF(3.5, 4.5, 19, 24));
    painter.setPen(QPen(QColor(0x00, 0x00, 0xC0), 2));
    for (int y : {10, 14, 18}) painter.drawLine(QPointF(7, y), QPointF(y == 18 ? 13 : 19, y));
    painter.setPen(QPen(QColor(0xC0, 0x00, 0x00), 2.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(20, 19), 6, 6);
    painter.setPen(QPen(QColor(0xC0, 0x00, 0x00), 3.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(24.5, 23.5), QPointF(29, 28));
    return pixmap;
}

// A sheet with an information mark.
QPixmap DrawPropertiesIcon(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 32.0, size / 32.0);
    painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
    painter.setBrush(QColor(0xE0, 0xE0, 0xE0));
    painter.drawRect(QRectF(5.5, 3.5, 21, 25));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x00, 0x00, 0xC0));
    painter.drawEllipse(QPointF(16, 10), 2.2, 2.2);
    painter.drawRect(QRectF(14, 14, 4, 10));
    return pixmap;
}

}  // namespace

QIcon PropertiesIcon() {
    QIcon icon;
    for (int size : {16, 32, 48}) icon.addPixmap(DrawPropertiesIcon(size));
    return icon;
}

QIcon ProgramIcon() {
    QIcon icon;
    for (int size : {16, 32, 48}) icon.addPixmap(DrawIcon(size));
    return icon;
}

}  // namespace kelvarin::ui
