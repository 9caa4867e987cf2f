/*
 * Chooses where a print job goes and wraps that QPrinter in a PrinterDocument that owns it. The
 * default printer is used if there is one; otherwise a save dialog supplies a PDF file name, and
 * an empty name stops the job before any QPrinter is made. Printing itself starts later, when the
 * caller begins the returned document.
 */
#include "output/print_command.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

#include "common/program_title.h"
#include "output/printer_document.h"

namespace kelvarin::output {

namespace {

const QString kTitle = QString::fromUtf8(kProgramTitle.data(), static_cast<qsizetype>(kProgramTitle.size()));

// Empty when the user cancels.
QString AskPdfFileName(QWidget* parent) {
    QFileDialog dialog(parent, kTitle + QStringLiteral(" - No printer is installed: print to a PDF file"));
    dialog.setObjectName(QStringLiteral("PrintToFile"));
    // Qt's own dialog everywhere, so it behaves (and is tested) alike.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Save mode with AnyFile accepts a name that does not exist yet.
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("PDF files (*.pdf)"));
    // Added to a name typed without a suffix: "report" becomes "report.pdf".
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    // The user's documents, not wherever the program was started from.
    QString start = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The documents location can be a path that was never created, so it counts only if it is a
    // directory.
    if (start.isEmpty() || !QFileInfo(start).isDir()) start = QDir::homePath();
    dialog.setDirectory(start);
    dialog.selectFile(QStringLiteral("kelvarin.pdf"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().constFirst();
}

}  // namespace

std::unique_ptr<flows::PrintDocument> OpenPrintDocument(QWidget* parent) {
    std::unique_ptr<QPrinter> printer;
    const QPrinterInfo device = QPrinterInfo::defaultPrinter();
    // Either sign, a null default printer or an empty printer list, leads to the file question.
    if (device.isNull() || QPrinterInfo::availablePrinters().isEmpty()) {
        const QString file = AskPdfFileName(parent);
        if (file.isEmpty()) return nullptr;
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(file);
    } else {
        // The PrinterDocument constructor later replaces this mode's resolution with its own.
        printer = std::make_unique<QPrinter>(device, QPrinter::HighResolution);
    }
    printer->setDocName(kTitle);
    return std::make_unique<PrinterDocument>(std::move(printer));
}

}  // namespace kelvarin::output
