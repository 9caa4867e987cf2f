#pragma once

// A front-end that answers from a script and writes down what the user would
// have seen, so the window flows can be checked without a window.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "common/text.h"
#include "flows/null_front_end.h"

namespace kelvarin::flows::test {

class ScriptedFrontEnd : public NullFrontEnd {
  public:
    explicit ScriptedFrontEnd(const ProgramState& state) : state_(state) {}

    // Answers for the questions to come, in order; a question with none left
    // fails the test that asked it.
    std::deque<Answer> answers;
    // Runs while the change report is up (a modal window), given its grid.
    std::function<void(Grid&)> whileReportShown;

    // What the user saw, in order: questions, messages, modal windows.
    std::vector<std::string> shown;
    std::vector<std::string> reportLines;  // the report's rows as copied, when it was shown
    std::string summary;
    std::string clipboard;
    bool saveButton = false;
    DirectoryChoice option = DirectoryChoice::Windows;
    int busyDepth = 0;
    int busyTimes = 0;
    bool indicatorUp = false;
    bool indicatorUpDuringReport = false;

    bool askYesNo(const std::string& question) override { return next("ask yes/no: " + question) == Answer::Yes; }
    Answer askYesNoCancel(const std::string& question) override { return next("ask yes/no/cancel: " + question); }
    void warn(const std::string& text) override { shown.push_back("warn: " + text); }
    void inform(const std::string& text) override { shown.push_back("inform: " + text); }
    void setBusy(bool busy) override {
        busyDepth += busy ? 1 : -1;
        if (busy) ++busyTimes;
    }
    void setSaveEnabled(bool enabled) override { saveButton = enabled; }
    void selectOption(DirectoryChoice choice) override { option = choice; }
    void showSummary(const std::string& text) override { summary = text; }
    void showScanningIndicator() override {
        shown.push_back("indicator");
        indicatorUp = true;
    }
    void closeScanningIndicator() override { indicatorUp = false; }
    void showChangeReport(Grid& report) override {
        shown.push_back("report");
        indicatorUpDuringReport = indicatorUp;
        for (int r = 0; r < report.rows(); ++r) {
            reportLines.push_back(std::string(TrimRight(report.cell(r, 0))) + "|" + report.cell(r, 4));
        }
        if (whileReportShown) whileReportShown(report);
    }
    void showProperties() override {
        shown.push_back("properties: " + std::string(TrimRight(state_.selectedFileName)));
    }
    void putOnClipboard(const std::string& text) override { clipboard = text; }

  private:
    Answer next(std::string question) {
        shown.push_back(std::move(question));
        if (answers.empty()) {
            shown.push_back("(no answer scripted)");
            return Answer::Cancel;
        }
        const Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }

    const ProgramState& state_;
};

}  // namespace kelvarin::flows::test
