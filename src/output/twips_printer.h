#pragma once

#include <QFont>
#include <QPainter>
#include <QString>

class QPrinter;

namespace kelvarin::output {

// A font resolved for the printer once, so that printing a line needs no
// metrics work.
struct PrinterFont {
    QFont font;
    double ascent = 0;      // twips
    double lineHeight = 0;  // twips: the font's line spacing
};

// A printer addressed the classic way: positions in twips, a scale origin
// that can be moved, and a current position that each printed line advances.
// The current position is held on the page; moving the scale origin changes
// only how it reads, not where the next line lands.
class TwipsPrinter {
  public:
    explicit TwipsPrinter(QPrinter& printer);

    // Starts the document; false when the printer or file cannot be opened.
    bool begin();
    // Ends the document, sending it; false when that failed.
    bool end();
    // Starts a new page with the position at its top-left corner.
    bool newPage();

    PrinterFont prepareFont(const QFont& font) const;
    void setFont(const PrinterFont& font);

    // Printable area height in twips.
    double scaleHeight() const { return printableHeight_; }
    void setScaleLeft(double twips) { scaleLeft_ = twips; }
    void setScaleTop(double twips) { scaleTop_ = twips; }
    double currentX() const { return pageX_ + scaleLeft_; }
    double currentY() const { return pageY_ + scaleTop_; }
    void setCurrentX(double twips) { pageX_ = twips - scaleLeft_; }
    void setCurrentY(double twips) { pageY_ = twips - scaleTop_; }

    // Prints `text` from the current position as one line, then moves to
    // the start of the next line (x 0 of the scale). Empty text prints an
    // empty line.
    void printLine(const QString& text);

  private:
    QPrinter& printer_;
    QPainter painter_;
    double devicePerTwipX_;
    double devicePerTwipY_;
    double printableHeight_;
    double scaleLeft_ = 0;
    double scaleTop_ = 0;
    double pageX_ = 0;  // twips from the printable area's top-left corner
    double pageY_ = 0;
    PrinterFont font_;
};

}  // namespace kelvarin::output
