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

class ModalAnswers {
  public:
    using Answer = std::function<void(QWidget*)>;

    ModalAnswers() {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
    }
    ~ModalAnswers() { timer_.stop(); }

    // Queues an answer for the next modal window that appears.
    void then(Answer answer) {
        answers_.push_back(std::move(answer));
        if (!timer_.isActive()) timer_.start();
    }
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
        if (modal == nullptr || modal == last_ || next_ >= answers_.size()) return;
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
        answers_[next_++](modal);
        if (next_ == answers_.size()) timer_.stop();
    }

    QTimer timer_;
    std::vector<Answer> answers_;
    std::size_t next_ = 0;
    std::vector<SeenModal> seen_;
    QPointer<QWidget> last_;
};

}  // namespace kelvarin::test
