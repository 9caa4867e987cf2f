#include "ui/widgets/window_placement.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "common/placement.h"
#include "ui/widgets/twips.h"

namespace kelvarin::ui {

namespace {

// For how long after its first placement a window that the window manager
// moves or frames late is placed again, and how often at most.
constexpr int kLateFrameMs = 1000;
constexpr int kLateFrameRetries = 6;
// How long an exposed window's frame is waited for, and how often it is
// looked for meanwhile.
constexpr int kFrameWaitMs = 5000;
constexpr int kFrameLookMs = 10;

const QScreen* ScreenOf(QWidget* window) {
    return window->screen() != nullptr ? window->screen() : QGuiApplication::primaryScreen();
}

// Where the frame's top-left corner goes to centre it.
QPoint CentredFrameCorner(const QScreen& screen, QWidget* window) {
    const QRect area = screen.geometry();
    const QSize frame = window->frameGeometry().size();
    const TwipsPoint corner = kelvarin::CenterOnScreen(PixelsToTwipsX(area.width()), PixelsToTwipsY(area.height()),
                                                       PixelsToTwipsX(frame.width()), PixelsToTwipsY(frame.height()));
    return {area.left() + TwipsToPixelsX(corner.x), area.top() + TwipsToPixelsY(corner.y)};
}

bool IsCentred(QWidget* window) {
    const QScreen* screen = ScreenOf(window);
    return screen == nullptr ||
           (window->frameGeometry().topLeft() - CentredFrameCorner(*screen, window)).manhattanLength() <= 1;
}

void CentreNow(QWidget* window) {
    const QScreen* screen = ScreenOf(window);
    if (screen == nullptr) return;
    // The client area goes where it sits inside the centred frame: the
    // frame's own position is not always what a move of a new window sets.
    const QPoint frameCorner = CentredFrameCorner(*screen, window);
    const QPoint inFrame = window->geometry().topLeft() - window->frameGeometry().topLeft();
    window->setGeometry(QRect(frameCorner + inFrame, window->size()));
}

void PointNow(QWidget* button) {
    const QPoint onScreen = button->mapToGlobal(QPoint(0, 0));
    const TwipsRect buttonTwips{PixelsToTwipsX(onScreen.x()), PixelsToTwipsY(onScreen.y()),
                                PixelsToTwipsX(button->width()), PixelsToTwipsY(button->height())};
    const PixelPoint target = kelvarin::PointAtButton(buttonTwips, TwipsPerPixelX(), TwipsPerPixelY());
    QCursor::setPos(target.x, target.y);
}

bool IsExposed(QWidget* window) {
    return window->isVisible() && window->windowHandle() != nullptr && window->windowHandle()->isExposed();
}

// A busy display may expose a window before the window manager's geometry
// for it has arrived: its frame then reads as smaller than its client area.
bool FrameKnown(QWidget* window) {
    const QSize frame = window->frameGeometry().size();
    return frame.width() >= window->width() && frame.height() >= window->height();
}

// Holds the placements asked for a top-level window until it has been exposed:
// the window manager frames a window when it maps it, and only then are the
// frame's size and the controls' places on the screen known.
class PendingPlacement : public QObject {
  public:
    static PendingPlacement* of(QWidget* window) {
        PendingPlacement* placement = find(window);
        return placement != nullptr ? placement : new PendingPlacement(window);
    }
    static PendingPlacement* find(QWidget* window) {
        for (QObject* child : window->children()) {
            if (auto* placement = dynamic_cast<PendingPlacement*>(child)) return placement;
        }
        return nullptr;
    }

    void centre() {
        centre_ = true;
        if (IsExposed(window_)) carryOut();
    }
    void pointAt(QWidget* button) {
        button_ = button;
        if (IsExposed(window_)) carryOut();
    }
    bool done() const { return !centre_ && button_ == nullptr; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Show) watchHandle();
        if (watched == handle_ && event->type() == QEvent::Expose && IsExposed(window_)) carryOut();
        if (watched == window_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) followLateFrame();
        return false;
    }

  private:
    explicit PendingPlacement(QWidget* window) : QObject(window), window_(window) {
        window->installEventFilter(this);
        watchHandle();
    }

    void watchHandle() {
        QWindow* handle = window_->windowHandle();
        if (handle == nullptr || handle == handle_) return;
        if (handle_ != nullptr) handle_->removeEventFilter(this);
        handle_ = handle;
        handle_->installEventFilter(this);
    }

    void carryOut() {
        // Until the frame is known nothing is placed: it is looked for again
        // shortly, for as long as a loaded display may take to send it.
        if (!FrameKnown(window_)) {
            if (!sinceExposed_.isValid()) sinceExposed_.start();
            if (sinceExposed_.elapsed() < kFrameWaitMs) {
                if (!looking_) {
                    looking_ = true;
                    QTimer::singleShot(kFrameLookMs, this, [this] {
                        looking_ = false;
                        if (!done() && IsExposed(window_)) carryOut();
                    });
                }
                return;
            }
        }
        // Centre first: the pointer goes where the button is afterwards.
        if (!sincePlaced_.isValid()) sincePlaced_.start();
        if (centre_) {
            CentreNow(window_);
            centred_ = true;
        }
        centre_ = false;
        if (button_ != nullptr) {
            PointNow(button_);
            pointedAt_ = button_;
            pointedFrom_ = button_->mapToGlobal(QPoint(0, 0));
        }
        button_ = nullptr;
    }

    // A window manager may frame the window only after it is exposed, or
    // apply an earlier request after the centring one: for a moment a
    // centred window is centred again whenever it is found off centre, and
    // the pointer follows its button.
    void followLateFrame() {
        if (!sincePlaced_.isValid()) {
            if (!done() && IsExposed(window_)) carryOut();
            return;
        }
        if (sincePlaced_.elapsed() > kLateFrameMs || retries_ >= kLateFrameRetries) return;
        centre_ = centred_ && !IsCentred(window_);
        // The pointer follows its button wherever the window went.
        if (pointedAt_ != nullptr && pointedAt_->mapToGlobal(QPoint(0, 0)) != pointedFrom_) button_ = pointedAt_;
        if (done()) return;
        ++retries_;
        carryOut();
    }

    QWidget* window_;
    QPointer<QWindow> handle_;
    bool centre_ = false;
    bool centred_ = false;
    QPointer<QWidget> button_;
    QPointer<QWidget> pointedAt_;
    QPoint pointedFrom_;
    int retries_ = 0;
    QElapsedTimer sincePlaced_;
    QElapsedTimer sinceExposed_;
    bool looking_ = false;
};

}  // namespace

void CenterOnScreen(QWidget* window) {
    // Until the frame is known, the client area is centred, so the window
    // opens close to where it belongs.
    if (!IsExposed(window)) CentreNow(window);
    PendingPlacement::of(window)->centre();
}

void PointAtButton(QWidget* button) { PendingPlacement::of(button->window())->pointAt(button); }

bool IsPlaced(QWidget* window) {
    if (!IsExposed(window)) return false;
    const PendingPlacement* placement = PendingPlacement::find(window);
    return placement == nullptr || placement->done();
}

}  // namespace kelvarin::ui
