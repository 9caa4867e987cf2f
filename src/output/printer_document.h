#pragma once

#include <QFile>
#include <QFont>
#include <QPainter>
#include <QString>
#include <QTemporaryFile>
#include <memory>
#include <vector>

#include "flows/print_document.h"

class QPrinter;

namespace kelvarin::output {

// A QPrinter as the core's print document: the core lays the pages out in
// twips, this puts the text on them at the printer's resolution.
class PrinterDocument : public flows::PrintDocument {
  public:
    // `printer` is ready to print (a device or an output file) and outlives this.
    explicit PrinterDocument(QPrinter& printer);
    explicit PrinterDocument(std::unique_ptr<QPrinter> printer);
    ~PrinterDocument() override;

    bool begin() override;
    bool newPage() override;
    bool end() override;
    std::string failure() override;
    double printableHeight() const override { return printableHeight_; }
    double lineHeight(const flows::PrintFont& font) override;
    void drawText(double left, double top, const flows::PrintFont& font, std::string_view text) override;

  private:
    // A font resolved for the printer once, so that printing a line needs no
    // metrics work.
    struct ResolvedFont {
        flows::PrintFont asked;
        QFont font;
        double ascent = 0;      // twips
        double lineHeight = 0;  // twips: the font's line spacing
    };
    const ResolvedFont& resolve(const flows::PrintFont& font);
    // Copies the finished PDF into the chosen file; false, with why in
    // error_, when the file did not take every byte.
    bool deliver();
    // Gives up on the chosen file: a partial PDF there is removed.
    void abandon();

    std::unique_ptr<QPrinter> owned_;
    QPrinter& printer_;
    QPainter painter_;
    double devicePerTwipX_;
    double devicePerTwipY_;
    double printableHeight_;
    std::vector<ResolvedFont> fonts_;
    const ResolvedFont* current_ = nullptr;
    // Printing into a file goes through a temporary one, as the printer does
    // not report a write that failed (a full disk, a device that refuses):
    // only copying it over with every write checked shows that.
    QFile target_;
    QTemporaryFile spool_;
    QString error_;
};

}  // namespace kelvarin::output
