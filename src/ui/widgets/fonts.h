#pragma once

#include <QFont>

namespace kelvarin::ui {

// A font by the family name the layouts were measured in; fontconfig maps
// Arial, Courier New and Times New Roman to their metric-compatible
// stand-ins, so the twip layouts fit.
inline QFont LayoutFont(const char* family, double points, bool bold = false, bool italic = false) {
    QFont font(QString::fromLatin1(family));
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

// The windows' plain text: the twip layouts leave room for Arial 8.25.
inline QFont PlainFont() { return LayoutFont("Arial", 8.25); }

}  // namespace kelvarin::ui
