/*
 * Draws text laid out in twips on a QPrinter. The constructor fixes the resolution and derives the
 * twip-to-device factors that later measuring and drawing share. Between begin and end, drawText
 * looks its font up through resolve, which caches the metrics, and places the text with the
 * painter; failure builds a message for a job that went wrong.
 */
#include "output/printer_document.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPrinter>

namespace kelvarin::output {

namespace {

constexpr double kTwipsPerInch = 1440.0;
// "Medium" print quality, asked of every printer alike.
constexpr int kMediumQualityDpi = 300;

// Returns its argument so that it can run inside the initializer list: the resolution must be set
// before the constructor reads the dpi and height that depend on it.
QPrinter& Prepared(QPrinter& printer) {
    printer.setResolution(kMediumQualityDpi);
    return printer;
}

}  // namespace

// At 300 dpi the factor is 300 / 1440, so 1440 twips make 300 device dots; dividing the height by
// it gives twips.
PrinterDocument::PrinterDocument(QPrinter& printer)
    : printer_(Prepared(printer)),
      devicePerTwipX_(printer.logicalDpiX() / kTwipsPerInch),
      devicePerTwipY_(printer.logicalDpiY() / kTwipsPerInch),
      printableHeight_(printer.height() / devicePerTwipY_) {}

// The delegated constructor binds printer_ to the object, which stays at the same address when
// ownership moves to owned_. As owned_ is declared before painter_, it is destroyed after it.
PrinterDocument::PrinterDocument(std::unique_ptr<QPrinter> printer) : PrinterDocument(*printer) {
    owned_ = std::move(printer);
}

PrinterDocument::~PrinterDocument() {
    // Ends a document left unfinished, while the printer still exists.
    if (painter_.isActive()) painter_.end();
}

bool PrinterDocument::begin() { return painter_.begin(&printer_); }

bool PrinterDocument::newPage() { return printer_.newPage(); }

// The painter can end normally although the printer reports an error, so both are asked.
bool PrinterDocument::end() { return painter_.end() && printer_.printerState() != QPrinter::Error; }

std::string PrinterDocument::failure() {
    // A file's own error tells the most.
    QString why;
    const QString file = printer_.outputFileName();
    if (!file.isEmpty()) {
        QFile probe(file);
        const bool existed = probe.exists();
        // Append mode keeps the content of an existing file; a file that only this probe created
        // is removed again.
        const bool opened = probe.open(QIODevice::WriteOnly | QIODevice::Append);
        const QString error = opened ? QString() : probe.errorString();
        if (opened && !existed) probe.remove();
        why = error.isEmpty() ? QStringLiteral("Could not print to %1.").arg(file)
                              : QStringLiteral("Could not print to %1: %2.").arg(file, error);
    } else {
        why = QStringLiteral("Could not print on %1.").arg(printer_.printerName());
    }
    return why.toLocal8Bit().toStdString();
}

// The reference holds only until a call adds another font, as growing the vector can move its
// elements.
const PrinterDocument::ResolvedFont& PrinterDocument::resolve(const flows::PrintFont& font) {
    for (const ResolvedFont& known : fonts_) {
        if (known.asked.family == font.family && known.asked.points == font.points && known.asked.bold == font.bold) {
            return known;
        }
    }
    QFont wanted(QString::fromUtf8(font.family.data(), static_cast<qsizetype>(font.family.size())));
    wanted.setStyleHint(QFont::TypeWriter);
    wanted.setPointSize(font.points);
    wanted.setBold(font.bold);
    ResolvedFont resolved{font, QFont(wanted, &printer_)};
    const QFontMetricsF metrics(resolved.font, &printer_);
    resolved.ascent = metrics.ascent() / devicePerTwipY_;
    resolved.lineHeight = metrics.lineSpacing() / devicePerTwipY_;
    fonts_.push_back(resolved);
    current_ = nullptr;  // the vector may have moved
    return fonts_.back();
}

double PrinterDocument::lineHeight(const flows::PrintFont& font) { return resolve(font).lineHeight; }

void PrinterDocument::drawText(double left, double top, const flows::PrintFont& font, std::string_view text) {
    // The painter keeps its font between calls, so it is set only when the font changes or resolve
    // has cleared current_.
    if (current_ == nullptr || current_->asked.family != font.family || current_->asked.points != font.points ||
        current_->asked.bold != font.bold) {
        current_ = &resolve(font);
        painter_.setFont(current_->font);
    }
    // QPainter places text by its baseline, while top is the line's upper edge. With top 1440,
    // ascent 200 and 300 dpi, the baseline is at 1640 * 300 / 1440, about 342 dots.
    painter_.drawText(QPointF(left * devicePerTwipX_, (top + current_->ascent) * devicePerTwipY_),
                      QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size())));
}

}  // namespace kelvarin::output
