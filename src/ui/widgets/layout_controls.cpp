#include "ui/widgets/layout_controls.h"

#include <QFrame>
#include <QLabel>

#include "ui/widgets/twips.h"

namespace kelvarin::ui {

QFrame* BorderedStrip(QWidget* parent, const char* name, int left, int top, int width, int height) {
    return BorderedStrip(parent, QString::fromLatin1(name), TwipsRect{left, top, width, height});
}

QFrame* BorderedStrip(QWidget* parent, const QString& name, const TwipsRect& rect) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Sunken);
    PlaceInTwips(frame, rect.left, rect.top, rect.width, rect.height);
    return frame;
}

QLabel* FittedLabel(QWidget* parent, const char* name, const QString& text, int left, int top) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->adjustSize();
    MoveInTwips(label, left, top);
    return label;
}

}  // namespace kelvarin::ui
