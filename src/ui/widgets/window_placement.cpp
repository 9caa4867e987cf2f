#include "ui/widgets/window_placement.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "common/placement.h"
#include "ui/widgets/twips.h"

namespace kelvarin::ui {

void CenterOnScreen(QWidget* window) {
    const QScreen* screen = window->screen() != nullptr ? window->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    const QRect area = screen->geometry();
    const QSize frame = window->frameGeometry().size();
    const TwipsPoint corner = kelvarin::CenterOnScreen(PixelsToTwipsX(area.width()), PixelsToTwipsY(area.height()),
                                                       PixelsToTwipsX(frame.width()), PixelsToTwipsY(frame.height()));
    window->move(area.left() + TwipsToPixelsX(corner.x), area.top() + TwipsToPixelsY(corner.y));
}

void PointAtButton(QWidget* window, QWidget* button, int offset) {
    const QPoint inWindow = button->mapTo(window, QPoint(0, 0));
    const QRect frame = window->frameGeometry();
    const TwipsRect windowTwips{PixelsToTwipsX(frame.left()), PixelsToTwipsY(frame.top()),
                                PixelsToTwipsX(frame.width()), PixelsToTwipsY(frame.height())};
    const TwipsRect buttonTwips{PixelsToTwipsX(inWindow.x()), PixelsToTwipsY(inWindow.y()),
                                PixelsToTwipsX(button->width()), PixelsToTwipsY(button->height())};
    const PixelPoint target =
        kelvarin::PointAtButton(windowTwips, buttonTwips, offset, TwipsPerPixelX(), TwipsPerPixelY());
    QCursor::setPos(target.x, target.y);
}

}  // namespace kelvarin::ui
