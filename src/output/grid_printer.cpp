#include "output/grid_printer.h"

#include <QFile>
#include <QPrinter>

#include "listing/grid_lines.h"
#include "output/twips_printer.h"
#include "ui/widgets/message_boxes.h"

namespace kelvarin::output {

namespace {

// "Medium" print quality, asked of every printer alike.
constexpr int kMediumQualityDpi = 300;
constexpr double kLeftShift = 1500;
constexpr double kTopShift = 500;
constexpr double kBottomReserve = 1200;

QFont CourierNew(int points) {
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSize(points);
    font.setBold(false);
    return font;
}

// Names the printer or file for the user; a file's own error tells the most.
QString FailureReason(QPrinter& printer) {
    const QString file = printer.outputFileName();
    if (!file.isEmpty()) {
        QFile probe(file);
        const bool existed = probe.exists();
        const bool opened = probe.open(QIODevice::WriteOnly | QIODevice::Append);
        const QString why = opened ? QString() : probe.errorString();
        if (opened && !existed) probe.remove();
        return why.isEmpty() ? QStringLiteral("Could not print to %1.").arg(file)
                             : QStringLiteral("Could not print to %1: %2.").arg(file, why);
    }
    return QStringLiteral("Could not print on %1.").arg(printer.printerName());
}

class PagePrinter {
  public:
    PagePrinter(TwipsPrinter& out, const PageHeader& header)
        : out_(out),
          title_(ui::FromSystemText(header.title)),
          path_(ui::FromSystemText(header.path)),
          summary_(ui::FromSystemText(header.summary)),
          // Resolved once: a listing may run to hundreds of pages.
          courier12_(out.prepareFont(CourierNew(12))),
          courier10_(out.prepareFont(CourierNew(10))) {}

    bool header(bool startPage) {
        if (startPage && !out_.newPage()) return false;
        out_.setScaleLeft(0);
        out_.setScaleTop(0);
        out_.printLine(QString());
        // Move the origin in and down; the position stays where it was set.
        out_.setCurrentX(kLeftShift);
        out_.setScaleLeft(-kLeftShift);
        out_.setCurrentY(kTopShift);
        out_.setScaleTop(-kTopShift);
        out_.setFont(courier12_);
        out_.printLine(title_);
        out_.printLine(QStringLiteral(" "));
        out_.setFont(courier10_);
        out_.printLine(path_);
        // The summary is followed by CR LF, which leaves an empty line.
        out_.printLine(summary_);
        out_.printLine(QString());
        return true;
    }

  private:
    TwipsPrinter& out_;
    QString title_;
    QString path_;
    QString summary_;
    PrinterFont courier12_;
    PrinterFont courier10_;
};

}  // namespace

QString PrintGrid(const Grid& grid, const PageHeader& header, QPrinter& printer) {
    printer.setResolution(kMediumQualityDpi);
    TwipsPrinter out(printer);
    if (!out.begin()) return FailureReason(printer);
    PagePrinter pages(out, header);
    pages.header(false);
    for (int r = 0; r < grid.rows(); ++r) {
        if (out.currentY() > out.scaleHeight() - kBottomReserve) {
            if (!pages.header(true)) {
                out.end();
                return FailureReason(printer);
            }
        } else {
            out.setCurrentX(0);
        }
        out.printLine(ui::FromSystemText(GridLine(grid, r)));
    }
    if (!out.end() || printer.printerState() == QPrinter::Error) return FailureReason(printer);
    return QString();
}

}  // namespace kelvarin::output
