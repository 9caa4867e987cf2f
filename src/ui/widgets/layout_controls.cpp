#include "ui/widgets/layout_controls.h"

#include <QFrame>
#include <QLabel>

#include "ui/widgets/twips.h"

namespace kelvarin::ui {

QFrame* BorderedStrip(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Sunken);
    PlaceInTwips(frame, left, top, width, height);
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
