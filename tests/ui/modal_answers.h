#pragma once

// Answers the modal windows a command opens, from a timer, so a test can drive
// the real windows: each queued answer waits for the next modal window to
// appear, records what it said and acts on it.

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <vector>

namespace kelvarin::test {

struct SeenModal {
    QString objectName;
    QString title;
    QString text;  // a message box's text
    QMessageBox::StandardButtons buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// What a modal window says, for a failure message.
inline QString DescribeModal(QWidget* modal) {
    QString text =
        modal->objectName().isEmpty() ? QString::fromLatin1(modal->metaObject()->className()) : modal->objectName();
    text += QStringLiteral(" \"") + modal->windowTitle() + QLatin1Char('"');
    if (auto* box = qobject_cast<QMessageBox*>(modal)) text += QStringLiteral(": ") + box->text();
    return text;
}

// Closes a modal window nobody answers, so the command that opened it returns.
inline void DismissModal(QWidget* modal) {
    if (auto* box = qobject_cast<QMessageBox*>(modal); box != nullptr && box->escapeButton() != nullptr) {
        box->escapeButton()->click();
    } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
        dialog->reject();
    } else {
        modal->close();
    }
}

// Answerers alive now; while there are none, any modal window is unexpected.
inline int liveModalAnswers = 0;

// A modal window that appears while no answers are queued fails the test at
// once, naming what it says, instead of blocking it until its time runs out.
inline void WatchForUnexpectedModals() {
    auto* timer = new QTimer(QCoreApplication::instance());
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || liveModalAnswers > 0) return;
        QTest::qFail(qPrintable(QStringLiteral("unexpected modal window ") + DescribeModal(modal)), __FILE__, __LINE__);
        DismissModal(modal);
    });
    timer->start();
}
Q_COREAPP_STARTUP_FUNCTION(WatchForUnexpectedModals)

class ModalAnswers {
  public:
    using Answer = std::function<void(QWidget*)>;

    ModalAnswers() {
        ++liveModalAnswers;
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start();
    }
    ~ModalAnswers() {
        timer_.stop();
        --liveModalAnswers;
    }

    // Queues an answer for the next modal window that appears.
    void then(Answer answer) { answers_.push_back(std::move(answer)); }
    // Shorthands: press a message box's button; accept a dialog.
    void press(QMessageBox::StandardButton button) {
        then([button](QWidget* modal) {
            if (auto* box = qobject_cast<QMessageBox*>(modal)) box->button(button)->click();
        });
    }
    void accept() {
        then([](QWidget* modal) {
            if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->accept();
        });
    }

    const std::vector<SeenModal>& seen() const { return seen_; }
    bool allAnswered() const { return next_ == answers_.size(); }

  private:
    void poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || modal == last_) return;
        if (next_ >= answers_.size()) {
            QTest::qFail(qPrintable(QStringLiteral("unexpected modal window ") + DescribeModal(modal)), __FILE__,
                         __LINE__);
            DismissModal(modal);
            return;
        }
        last_ = modal;
        SeenModal seen;
        seen.objectName = modal->objectName();
        seen.title = modal->windowTitle();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            seen.text = box->text();
            seen.buttons = box->standardButtons();
            seen.icon = box->icon();
        }
        seen_.push_back(seen);
        QPointer<QWidget> answered(modal);
        answers_[next_++](modal);
        // An answer that failed part-way leaves its window open: close it, so
        // the test ends now rather than at its time limit.
        if (QTest::currentTestFailed() && answered != nullptr && answered->isVisible()) DismissModal(answered);
    }

    QTimer timer_;
    std::vector<Answer> answers_;
    std::size_t next_ = 0;
    std::vector<SeenModal> seen_;
    QPointer<QWidget> last_;
};

}  // namespace kelvarin::test
