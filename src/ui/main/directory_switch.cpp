// The directory switch of the main window: the two option buttons.
#include <QPushButton>
#include <QRadioButton>

#include "ui/main/main_window.h"
#include "ui/widgets/busy_pointer.h"
#include "ui/widgets/message_boxes.h"

namespace kelvarin::ui {

void Form1::selectOption(DirectoryChoice choice) {
    QRadioButton* option = choice == DirectoryChoice::Windows ? option1_ : option2_;
    const QSignalBlocker quiet(option);
    option->setChecked(true);
}

bool Form1::offerToSave(DirectoryChoice leaving) {
    if (!command3_->isEnabled()) return true;
    if (AskQuestion(this, QStringLiteral("Do you wish to save the current Kelvarin?"),
                    QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes) {
        // A failed save calls the switch off, so the results are not lost.
        return saveBaseline(leaving);
    }
    setUnsaved(false);
    return true;
}

void Form1::optionClicked(DirectoryChoice choice) {
    const DirectoryChoice leaving = session_.state().choice;
    if (choice == leaving) return;
    if (!offerToSave(leaving)) {
        selectOption(leaving);
        return;
    }
    session_.state().choice = choice;
    Session::Outcome outcome;
    {
        BusyPointer busy;
        // Only the System directory's baseline is made on a first visit; the
        // Windows one was made at start-up, and a missing one loads empty.
        outcome = choice == DirectoryChoice::Windows ? session_.load() : session_.loadOrCreate();
        showSummary();
    }
    if (outcome.saveFailed) {
        setUnsaved(true);
    }
    showWarnings(outcome);
}

}  // namespace kelvarin::ui
