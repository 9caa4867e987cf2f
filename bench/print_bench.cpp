// Printing a listing of the baseline's largest size (32,767 rows, several
// hundred pages) into a PDF file on the GUI thread.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPrinter>
#include <QTemporaryDir>

#include "common/text.h"
#include "listing/listing_row.h"
#include "listing/page_header.h"
#include "output/grid_printer.h"
#include "store/baseline_entry.h"

namespace {

// One row per possible baseline entry, all with the same date; column 2 is left unset. Row 5 holds
// "FILE5.DLL" and a size of 1029.
kelvarin::Grid FullListing() {
    kelvarin::Grid grid(4);
    grid.setRows(kelvarin::kMaxEntries);
    for (int r = 0; r < grid.rows(); ++r) {
        grid.setCell(r, 0, kelvarin::FitField("FILE" + std::to_string(r) + ".DLL", 40));
        grid.setCell(r, 1, kelvarin::FitField(kelvarin::PadSize(1024 + r), 10));
        grid.setCell(r, 3, kelvarin::FitField("03/07/97  07:57:08 PM", 30));
    }
    return grid;
}

void PrintFullListing(benchmark::State& state) {
    // The grid and header are built once, outside the timing. Each iteration sets up a new
    // QPrinter and prints to the same file name, so printer setup is part of the figure.
    const kelvarin::Grid grid = FullListing();
    const kelvarin::PageHeader header = kelvarin::MakePageHeader(
        "/srv/windows", "32767 Files [33.6MB]", kelvarin::LocalTime(), kelvarin::DisplayLocale::American());
    QTemporaryDir dir;
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("listing.pdf")));
        // An empty result from PrintGrid means success.
        if (!kelvarin::output::PrintGrid(grid, header, printer).isEmpty()) state.SkipWithError("printing failed");
    }
}
// A fixed count, instead of letting the library repeat the case until it has run long enough.
BENCHMARK(PrintFullListing)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    // Fonts and printing need a GUI application, not a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform is chosen in this constructor, so the variable must be set before it. Qt also
    // takes its own arguments out of argv here, ahead of the benchmark library.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
