#pragma once

#include "flows/front_end.h"
#include "flows/print_document.h"

namespace kelvarin::flows {

// A front-end that shows nothing and answers every question No: tools and
// tests derive from it and override only what they need.
class NullFrontEnd : public FrontEnd {
  public:
    bool askYesNo(const std::string&) override { return false; }
    Answer askYesNoCancel(const std::string&) override { return Answer::No; }
    void warn(const std::string&) override {}
    void inform(const std::string&) override {}
    void setBusy(bool) override {}
    void setSaveEnabled(bool) override {}
    void selectOption(DirectoryChoice) override {}
    void showSummary(const std::string&) override {}
    void showScanningIndicator() override {}
    void closeScanningIndicator() override {}
    void showChangeReport(Grid&) override {}
    void showProperties() override {}
    void putOnClipboard(const std::string&) override {}
    std::unique_ptr<PrintDocument> openPrintDocument() override { return nullptr; }
};

}  // namespace kelvarin::flows
