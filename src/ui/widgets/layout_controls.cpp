/*
 * Makes a sunken box frame, owned by its parent and named for later lookup, with position and size
 * converted from twips.
 */
#include "ui/widgets/layout_controls.h"

#include <QFrame>

#include "ui/widgets/twips.h"

namespace kelvarin::ui {

QFrame* BorderedStrip(QWidget* parent, const QString& name, const TwipsRect& rect) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Sunken);
    PlaceInTwips(frame, rect.left, rect.top, rect.width, rect.height);
    return frame;
}

}  // namespace kelvarin::ui
