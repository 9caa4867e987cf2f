/*
 * Draws laid-out text through a QPainter on a QPrinter, converting twips to device units on the
 * way. When the printer writes to a file, begin() opens that file and points the printer at a
 * temporary one; end() finishes the painting and then copies the result across, or gives the
 * chosen file up. For a device, none of the file steps run. Fonts are measured once and kept for
 * both line heights and drawing.
 */
#include "output/printer_document.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPrinter>

namespace kelvarin::output {

namespace {

constexpr double kTwipsPerInch = 1440.0;
// "Medium" print quality, asked of every printer alike.
constexpr int kMediumQualityDpi = 300;

// Runs inside the initialiser of printer_, the first of the members that read the printer, because
// the scale factors and the height depend on the resolution set here. At 300 dots per inch, 720
// twips come to 150 device units.
QPrinter& Prepared(QPrinter& printer) {
    printer.setResolution(kMediumQualityDpi);
    return printer;
}

}  // namespace

PrinterDocument::PrinterDocument(QPrinter& printer)
    : printer_(Prepared(printer)),
      devicePerTwipX_(printer.logicalDpiX() / kTwipsPerInch),
      devicePerTwipY_(printer.logicalDpiY() / kTwipsPerInch),
      printableHeight_(printer.height() / devicePerTwipY_) {}

// The object is still held by the parameter while the other constructor uses it. owned_ is
// declared before painter_, so the painter is destroyed before the printer it paints on.
PrinterDocument::PrinterDocument(std::unique_ptr<QPrinter> printer) : PrinterDocument(*printer) {
    owned_ = std::move(printer);
}

PrinterDocument::~PrinterDocument() {
    if (painter_.isActive()) painter_.end();
    // Still open here means that end() was never reached, or that begin() failed after opening the
    // file.
    if (target_.isOpen()) abandon();
}

bool PrinterDocument::begin() {
    const QString file = printer_.outputFileName();
    if (!file.isEmpty()) {
        target_.setFileName(file);
        // Opened before anything is drawn, so a path that cannot be written fails at once; an
        // existing file is emptied at this point.
        if (!target_.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            error_ = target_.errorString();
            return false;
        }
        spool_.setFileTemplate(QDir::tempPath() + QStringLiteral("/kelvarin-XXXXXX.pdf"));
        if (!spool_.open()) {
            error_ = spool_.errorString();
            return false;
        }
        printer_.setOutputFileName(spool_.fileName());
    }
    return painter_.begin(&printer_);
}

bool PrinterDocument::newPage() { return printer_.newPage(); }

bool PrinterDocument::end() {
    // The painter must end first: that completes the PDF which deliver() copies.
    const bool ended = painter_.end() && printer_.printerState() != QPrinter::Error;
    if (!target_.isOpen()) return ended;
    if (ended && deliver()) return true;
    abandon();
    return false;
}

bool PrinterDocument::deliver() {
    qint64 written = 0;
    if (!spool_.seek(0)) {
        error_ = spool_.errorString();
        return false;
    }
    while (!spool_.atEnd()) {
        const QByteArray chunk = spool_.read(qint64{1} << 16);
        // An empty read before the end of the file is a read error, and stopping here also keeps
        // the loop from spinning.
        if (chunk.isEmpty()) {
            error_ = spool_.errorString();
            return false;
        }
        if (target_.write(chunk) != chunk.size()) {
            error_ = target_.errorString();
            return false;
        }
        written += chunk.size();
    }
    // Writes may still sit in Qt's buffer, so success is not known until it has been flushed.
    if (!target_.flush()) {
        error_ = target_.errorString();
        return false;
    }
    target_.close();
    if (target_.error() != QFileDevice::NoError) {
        error_ = target_.errorString();
        return false;
    }
    printer_.setOutputFileName(target_.fileName());
    // A file that takes writes and keeps less of them (some under /proc) has
    // not been printed into.
    const QFileInfo kept(target_.fileName());
    // Only a regular file has a size worth comparing. A mismatch leaves error_ empty, so failure()
    // then names the file without a reason.
    return !kept.isFile() || kept.size() == written;
}

void PrinterDocument::abandon() {
    target_.close();
    printer_.setOutputFileName(target_.fileName());
    // A partial PDF is no print; a device or special file is left alone.
    if (QFileInfo(target_.fileName()).isFile()) QFile::remove(target_.fileName());
}

std::string PrinterDocument::failure() {
    QString why;
    if (!target_.fileName().isEmpty()) {
        why = error_.isEmpty() ? QStringLiteral("Could not print to %1.").arg(target_.fileName())
                               : QStringLiteral("Could not print to %1: %2.").arg(target_.fileName(), error_);
    } else {
        why = QStringLiteral("Could not print on %1.").arg(printer_.printerName());
    }
    return why.toLocal8Bit().toStdString();
}

// The returned reference holds only until another new font is added, since that can move the
// vector's elements.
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
    // Metrics come in device units: at 300 dots per inch, 50 units are 240 twips.
    resolved.ascent = metrics.ascent() / devicePerTwipY_;
    resolved.lineHeight = metrics.lineSpacing() / devicePerTwipY_;
    fonts_.push_back(resolved);
    current_ = nullptr;  // the vector may have moved
    return fonts_.back();
}

double PrinterDocument::lineHeight(const flows::PrintFont& font) { return resolve(font).lineHeight; }

void PrinterDocument::drawText(double left, double top, const flows::PrintFont& font, std::string_view text) {
    if (current_ == nullptr || current_->asked.family != font.family || current_->asked.points != font.points ||
        current_->asked.bold != font.bold) {
        current_ = &resolve(font);
        painter_.setFont(current_->font);
    }
    // QPainter places text by its baseline, so the ascent is added to the top edge.
    painter_.drawText(QPointF(left * devicePerTwipX_, (top + current_->ascent) * devicePerTwipY_),
                      QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size())));
}

}  // namespace kelvarin::output
