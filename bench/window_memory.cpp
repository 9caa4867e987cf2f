// Peak resident memory of the main window showing a 32,767-row listing: a
// first run over a generated directory, the grid scrolled end to end, then
// the change report of a scan that finds every file NEW. Run offscreen;
// prints the figures, and fails above the target.
#include <sys/resource.h>
#include <sys/stat.h>

#include <QApplication>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <string>

#include "directory_generator.h"
#include "listing/scan.h"
#include "listing/session.h"
#include "ui/dialogs/change_report.h"
#include "ui/main/main_window.h"
#include "ui/widgets/grid_view.h"

namespace {

constexpr int kFiles = 32767;
constexpr long kTargetKiB = 80 * 1024;

long PeakKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir root;
    const std::string windows = root.path().toStdString() + "/windows";
    const std::string data = root.path().toStdString() + "/data";
    mkdir(windows.c_str(), 0755);
    mkdir(data.c_str(), 0755);
    // The same realistic names as the core benchmarks.
    kelvarin::bench::Populate(windows, kelvarin::bench::GenerateFiles(kFiles));
    const long before = PeakKiB();

    kelvarin::ProgramState state;
    state.windowsDirectory = windows;
    state.systemDirectory = windows;
    state.programDirectory = data;
    kelvarin::Session session(state);
    kelvarin::ui::Form1 form(session);

    const auto start = std::chrono::steady_clock::now();
    form.startUp();
    QApplication::processEvents();
    const auto shown = std::chrono::steady_clock::now();
    // Scroll through the whole listing, a page at a time.
    QScrollBar* bar = form.listingView()->verticalScrollBar();
    for (int v = 0; v <= bar->maximum(); v += std::max(1, bar->pageStep())) {
        bar->setValue(v);
        QApplication::processEvents();
    }
    const auto scrolled = std::chrono::steady_clock::now();

    // A scan against an empty listing reports every file NEW; the report
    // must open at once however many rows it has.
    session.listing().setRows(0);
    session.state().storeCount = 0;
    kelvarin::Grid report(kelvarin::kReportColumns);
    const int changes = session.scan(report).changeCount;
    const auto scanned = std::chrono::steady_clock::now();
    {
        kelvarin::ui::Form2 form2(report, form.controller(), &form);
        form2.show();
        QApplication::processEvents();
    }
    const auto reported = std::chrono::steady_clock::now();

    using ms = std::chrono::duration<double, std::milli>;
    const long peak = PeakKiB();
    std::printf("window with %d rows: start-up %.0f ms, scrolled end to end in %.0f ms\n", session.listing().rows(),
                ms(shown - start).count(), ms(scrolled - shown).count());
    std::printf("change report of %d NEW files: scan %.0f ms, report shown in %.0f ms\n", changes,
                ms(scanned - scrolled).count(), ms(reported - scanned).count());
    std::printf("peak resident memory: %.1f MB (before the window: %.1f MB; target under %ld MB)\n", peak / 1024.0,
                before / 1024.0, kTargetKiB / 1024);
    return peak < kTargetKiB ? 0 : 1;
}
