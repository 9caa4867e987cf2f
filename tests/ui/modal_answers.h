#pragma once

// Answers the modal windows a command opens, from a timer, so a test can drive
// the real windows: each queued answer waits for the next modal window to
// appear, records what it said and acts on it. A modal window nobody answers
// fails the test at once, naming what it says.

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <algorithm>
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

// What every ModalAnswers has queued and taken, seen by all of them: a test
// may nest answerers, one for a report and one for the window it opens.
struct ModalLedger {
    std::size_t pendingAnswers = 0;
    std::vector<QPointer<QWidget>> claimed;

    bool isClaimed(QWidget* modal) const { return std::find(claimed.begin(), claimed.end(), modal) != claimed.end(); }
};

inline ModalLedger& Ledger() {
    static ModalLedger ledger;
    return ledger;
}

// A modal window that appears while no answer is queued fails the test at
// once, naming what it says, and is closed, instead of blocking the test
// until its time runs out.
inline void WatchForUnexpectedModals() {
    auto* timer = new QTimer(QCoreApplication::instance());
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || Ledger().pendingAnswers > 0 || Ledger().isClaimed(modal)) return;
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
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start();
    }
    ~ModalAnswers() {
        timer_.stop();
        Ledger().pendingAnswers -= answers_.size() - next_;
    }
    ModalAnswers(const ModalAnswers&) = delete;
    ModalAnswers& operator=(const ModalAnswers&) = delete;

    // Queues an answer for the next modal window that appears.
    void then(Answer answer) {
        answers_.push_back(std::move(answer));
        ++Ledger().pendingAnswers;
    }
    // Shorthands: press a message box's button; accept a dialog. Given any
    // other window they fail, naming it, and the window is closed.
    void press(QMessageBox::StandardButton button) {
        then([button](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QAbstractButton* pressed = box != nullptr ? box->button(button) : nullptr;
            QVERIFY2(pressed != nullptr, qPrintable(QStringLiteral("a message box with that button was expected, not ") +
                                                    DescribeModal(modal)));
            pressed->click();
        });
    }
    void accept() {
        then([](QWidget* modal) {
            auto* dialog = qobject_cast<QDialog*>(modal);
            QVERIFY2(dialog != nullptr, qPrintable(QStringLiteral("a dialog was expected, not ") + DescribeModal(modal)));
            dialog->accept();
        });
    }

    const std::vector<SeenModal>& seen() const { return seen_; }
    // Every queued answer has been given to a window.
    bool allAnswered() const { return given_ == answers_.size(); }

  private:
    // Takes the next answer for a modal window nobody has claimed, and gives
    // it from a call of its own: a window the answer opens in turn (a file
    // dialog's warning, a report's Properties) is then seen by this timer,
    // which is not inside its slot, and answered or failed like any other.
    void poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || next_ >= answers_.size() || Ledger().isClaimed(modal)) return;
        Ledger().claimed.erase(std::remove(Ledger().claimed.begin(), Ledger().claimed.end(), nullptr),
                               Ledger().claimed.end());
        Ledger().claimed.emplace_back(modal);
        --Ledger().pendingAnswers;
        SeenModal seen;
        seen.objectName = modal->objectName();
        seen.title = modal->windowTitle();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            seen.text = box->text();
            seen.buttons = box->standardButtons();
            seen.icon = box->icon();
        }
        seen_.push_back(seen);
        const std::size_t index = next_++;
        QTimer::singleShot(0, &context_, [this, index, answered = QPointer<QWidget>(modal)] { give(index, answered); });
    }

    void give(std::size_t index, const QPointer<QWidget>& answered) {
        ++given_;
        if (answered == nullptr) {
            QTest::qFail("a modal window closed before it was answered", __FILE__, __LINE__);
            return;
        }
        const Answer answer = answers_[index];  // it may queue more, moving answers_
        answer(answered);
        // An answer that failed part-way leaves its window open: close it, so
        // the test ends now rather than at its time limit.
        if (QTest::currentTestFailed() && answered != nullptr && answered->isVisible()) DismissModal(answered);
    }

    QTimer timer_;
    QObject context_;  // ends the answers not yet given with this object
    std::vector<Answer> answers_;
    std::size_t next_ = 0;
    std::size_t given_ = 0;
    std::vector<SeenModal> seen_;
};

}  // namespace kelvarin::test
