#pragma once

// A print document that keeps what was printed where, with fixed metrics.

#include <string>
#include <vector>

#include "flows/print_document.h"

namespace kelvarin::flows::test {

struct PrintedText {
    int page;
    double left;
    double top;
    int points;
    std::string text;
};

class RecordingDocument : public PrintDocument {
  public:
    // Printable height and the line height of each font size, in twips.
    double height = 3000;
    double lineHeight12 = 280;
    double lineHeight10 = 240;
    bool failBegin = false;
    int failPage = -1;  // the page whose start fails

    std::vector<PrintedText> printed;
    // Where `printed` is kept once the document is destroyed, if anywhere.
    std::vector<PrintedText>* keepIn = nullptr;
    ~RecordingDocument() override {
        if (keepIn != nullptr) *keepIn = printed;
    }

    int pages = 0;
    bool begun = false;
    bool ended = false;

    bool begin() override {
        if (failBegin) return false;
        begun = true;
        pages = 1;
        return true;
    }
    bool newPage() override {
        if (pages == failPage - 1) return false;
        ++pages;
        return true;
    }
    bool end() override {
        ended = true;
        return true;
    }
    std::string failure() override { return "Could not print to out.pdf."; }
    double printableHeight() const override { return height; }
    double lineHeight(const PrintFont& font) override { return font.points == 12 ? lineHeight12 : lineHeight10; }
    void drawText(double left, double top, const PrintFont& font, std::string_view text) override {
        printed.push_back({pages, left, top, font.points, std::string(text)});
    }
};

}  // namespace kelvarin::flows::test
