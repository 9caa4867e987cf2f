/*
 * Prints lines on a QPrinter from a current position kept in twips from the page corner and
 * converted to device units only when drawing. begin comes first, as it opens the painter and
 * takes its font as the starting one; setFont and printLine then work on that state, and newPage
 * resets the position but not the font or scale origin.
 */
#include "output/twips_printer.h"

#include <QFontMetricsF>
#include <QPrinter>

namespace kelvarin::output {

namespace {

constexpr double kTwipsPerInch = 1440.0;

}  // namespace

TwipsPrinter::TwipsPrinter(QPrinter& printer)
    : printer_(printer),
      devicePerTwipX_(printer.logicalDpiX() / kTwipsPerInch),
      devicePerTwipY_(printer.logicalDpiY() / kTwipsPerInch),
      printableHeight_(printer.height() / devicePerTwipY_) {}

bool TwipsPrinter::begin() {
    if (!painter_.begin(&printer_)) return false;
    font_ = prepareFont(painter_.font());
    // This is the page corner itself, whatever the scale origin.
    pageX_ = pageY_ = 0;
    return true;
}

bool TwipsPrinter::end() { return painter_.end(); }

bool TwipsPrinter::newPage() {
    if (!printer_.newPage()) return false;
    pageX_ = pageY_ = 0;
    return true;
}

PrinterFont TwipsPrinter::prepareFont(const QFont& font) const {
    PrinterFont prepared;
    prepared.font = QFont(font, &printer_);
    const QFontMetricsF metrics(prepared.font, &printer_);
    prepared.ascent = metrics.ascent() / devicePerTwipY_;
    prepared.lineHeight = metrics.lineSpacing() / devicePerTwipY_;
    return prepared;
}

void TwipsPrinter::setFont(const PrinterFont& font) {
    font_ = font;
    painter_.setFont(font_.font);
}

void TwipsPrinter::printLine(const QString& text) {
    if (!text.isEmpty()) {
        painter_.drawText(QPointF(pageX_ * devicePerTwipX_, (pageY_ + font_.ascent) * devicePerTwipY_), text);
    }
    // Scale x 0 need not be the page edge: with scaleLeft_ at -1440, pageX_ becomes 1440, a
    // one-inch margin.
    setCurrentX(0);
    pageY_ += font_.lineHeight;
}

}  // namespace kelvarin::output
