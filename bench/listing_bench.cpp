// The core's speed at the 16-bit limit of a baseline, 32,767 files, each case
// beside the floors it is judged by: one readdir pass plus one fstatat per
// entry on one thread, and the machine's limit, the same pass with the stat
// calls spread over 4 or 8 threads (the better of the two). Figures are
// wall-clock (the lister may use threads).

#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "directory_generator.h"
#include "limit_pass.h"
#include "listing/listing_operations.h"
#include "listing/session.h"
#include "scan_scenario.h"
#include "store/baseline_store.h"

namespace kelvarin::bench {

namespace {

// The listing size shared by the cases. It is also the change count that Scan/AllNew must report,
// so the scenario and that expectation have to use the same constant.
constexpr int kFiles = 32767;

// Returns the summed sizes, or -1 when the directory cannot be opened. The names are resolved
// relative to the open directory, so no call walks the whole path again. "." and ".." come back
// from readdir and are measured too, which makes the sum a product of the work done and not the
// listing's byte count.
std::int64_t ReferencePass(const std::string& directory) {
    DIR* dir = opendir(directory.c_str());
    if (dir == nullptr) return -1;
    std::int64_t total = 0;
    while (const dirent* entry = readdir(dir)) {
        struct stat st {};
        // The entry itself: links are not followed.
        if (fstatat(dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0) total += st.st_size;
    }
    closedir(dir);
    return total;
}

// DoNotOptimize keeps the sum alive, since nothing else reads it.
void Reference(benchmark::State& state, const std::string& directory) {
    for (auto _ : state) benchmark::DoNotOptimize(ReferencePass(directory));
}

// The tally is declared outside the loop so that the last pass can be checked once the timing is
// over. A directory that could not be read marks the run as failed, and SummaryReporter leaves
// failed runs out, so an early return from LimitPass cannot pose as a very fast limit.
void Limit(benchmark::State& state, const std::string& directory, int statThreads) {
    LimitTally tally;
    for (auto _ : state) benchmark::DoNotOptimize(tally = LimitPass(directory, statThreads));
    if (!tally.read) state.SkipWithError("the directory cannot be read");
    state.counters["files"] = static_cast<double>(tally.files);
}

// The lister alone: what the scans add to the limit beyond it.
void ListerCase(benchmark::State& state, const std::string& directory, Lister::Order order) {
    // One lister serves the whole run, so its construction is not timed.
    Lister lister;
    for (auto _ : state) benchmark::DoNotOptimize(lister.setPath(directory, order));
    state.counters["files"] = lister.count();
}

// The thread count is set before the first listing: main passes 0 for the plain case and 1 for
// OneThread. Lister, grid and locale are built outside the timing, and the rounds fill the same
// grid again.
void FillFromDirectoryCase(benchmark::State& state, const std::string& directory, int threads) {
    Lister lister;
    lister.setThreads(threads);
    Grid grid(4);
    const DisplayLocale locale;
    for (auto _ : state) {
        lister.setPath(directory);
        benchmark::DoNotOptimize(FillFromDirectory(grid, lister, locale));
    }
    state.counters["rows"] = grid.rows();
    // The cast forces a floating-point division. 32,767 stat calls for 32,767 files give 1.000,
    // and one extra call per hundred files would show as about 1.010.
    state.counters["stats/file"] = static_cast<double>(lister.statCalls()) / lister.count();
}

// Grid and store are reused from round to round, so the time is that of the load itself. A failed
// load turns its message into the case's error.
void LoadFromBaselineCase(benchmark::State& state, const std::string& path) {
    Grid grid(4);
    BaselineStore store;
    for (auto _ : state) {
        const LoadResult result = LoadFromBaseline(grid, store, path);
        if (!result.status) state.SkipWithError(result.status.message().c_str());
    }
    state.counters["rows"] = grid.rows();
}

// The source is loaded once, before the timing starts, so the loop measures saving alone. The
// rounds share one target: after the first, a save meets the file left by the round before.
void SaveBaselineCase(benchmark::State& state, const std::string& source, const std::string& target) {
    Grid grid(4);
    BaselineStore store;
    LoadFromBaseline(grid, store, source);
    for (auto _ : state) {
        const Status saved = SaveBaseline(grid, store, target, DisplayLocale::American());
        if (!saved) state.SkipWithError(saved.message().c_str());
    }
    state.counters["rows"] = grid.rows();
}

// Session::loadBaseline then Session::scan: the baseline read, the comparison and
// the refresh, as the Scan button runs them.
void ScanCase(benchmark::State& state, const std::string& root, bool emptyBaseline, int expectedChanges) {
    // The flag picks which of the scenario's two baselines the session works from, the real one or
    // the empty one.
    Session session(ScanScenario::State(root, emptyBaseline));
    Grid report(kReportColumns);
    ScanResult result;
    for (auto _ : state) {
        // Loading belongs inside the loop. The scan ends with a refresh, so a round that did not
        // start again from the stored baseline would not find the same changes.
        session.loadBaseline();
        result = session.scan(report);
    }
    // A quick scan with a wrong answer must not count as a result. The check comes after the loop,
    // so it costs no measured time, and it looks at the last round only.
    if (result.changeCount != expectedChanges) {
        const std::string message =
            "expected " + std::to_string(expectedChanges) + " changes, got " + std::to_string(result.changeCount);
        state.SkipWithError(message.c_str());
    }
    state.counters["changes"] = result.changeCount;
    state.counters["stats/file"] = static_cast<double>(result.statCalls) / session.lister().count();
}

// Session::scanBaseline without a refresh: the command-line scan's baseline
// read beside the listing and its comparison, as `kelvarin-cli scan` runs
// them.
void ReportCase(benchmark::State& state, const std::string& root, int expectedChanges) {
    // Uses the real baseline. No loadBaseline call is needed in the loop, because scanBaseline
    // reads the baseline itself.
    Session session(ScanScenario::State(root, false));
    Grid report(kReportColumns);
    Session::BaselineScan scan;
    for (auto _ : state) scan = session.scanBaseline(report, false);
    // The same check as in ScanCase, again on the last round and outside the timing.
    if (scan.result.changeCount != expectedChanges) {
        const std::string message =
            "expected " + std::to_string(expectedChanges) + " changes, got " + std::to_string(scan.result.changeCount);
        state.SkipWithError(message.c_str());
    }
    state.counters["changes"] = scan.result.changeCount;
    state.counters["stats/file"] = static_cast<double>(scan.result.statCalls) / session.lister().count();
}

// Keeps the console output and remembers each case's median (or only) time.
class SummaryReporter : public benchmark::ConsoleReporter {
  public:
    // The base class prints first, so the usual console table is unaffected by what is picked out
    // below.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            // With several repetitions the library reports the single runs and then aggregates
            // such as mean and median, of which the median is kept. With one repetition there are
            // no aggregates, so the run itself stands in.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            if (!median && !single) continue;
            // The function name leaves out suffixes such as "/real_time" that the full run name
            // carries, so the key equals the name registered in main, which PrintSummary looks up.
            const std::string name = run.run_name.function_name;
            // Converts from the case's own unit to milliseconds. For milliseconds the multiplier
            // is 1000 and the value is unchanged; 2500 microseconds become 2500 * 1000 / 1000000 =
            // 2.5.
            millis_[name] = run.GetAdjustedRealTime() * 1000.0 / benchmark::GetTimeUnitMultiplier(run.time_unit);
            const auto stats = run.counters.find("stats/file");
            if (stats != run.counters.end()) statsPerFile_[name] = stats->second.value;
        }
    }

    const std::map<std::string, double>& millis() const { return millis_; }
    const std::map<std::string, double>& statsPerFile() const { return statsPerFile_; }

  private:
    std::map<std::string, double> millis_;
    std::map<std::string, double> statsPerFile_;
};

// Works only from what the reporter kept. The targets are printed as text and not compared, so a
// missed one does not alter the exit status.
void PrintSummary(const SummaryReporter& reporter) {
    const auto& ms = reporter.millis();
    // -1 stands for a case with no time: filtered out on the command line, failed, or not
    // registered.
    auto time = [&](const std::string& name) { return ms.count(name) ? ms.at(name) : -1.0; };
    const double reference = time("Reference");
    // Stays -1 until one of the two has a time. With 9.0 and 7.5 ms the limit is 7.5; with only
    // one of them run, it is that one.
    double limit = -1;
    for (const char* name : {"Limit/4threads", "Limit/8threads"}) {
        const double t = time(name);
        if (t >= 0 && (limit < 0 || t < limit)) limit = t;
    }
    std::printf("\nSummary: %d files, %u cores, wall-clock medians; the limit is the better of 4 and 8 stat threads\n",
                kFiles, std::thread::hardware_concurrency());
    std::printf("  %-34s %10s %10s %10s   %s\n", "case", "ms", "/reference", "/limit", "target");
    // A floor of zero or less gives ten blanks, the width of a printed ratio, so the columns stay
    // aligned. 12 ms over a floor of 8 ms prints as 1.50x.
    auto ratio = [](double t, double floor) {
        char text[32];
        if (floor > 0) std::snprintf(text, sizeof text, "%9.2fx", t / floor);
        else std::snprintf(text, sizeof text, "%10s", "");
        return std::string(text);
    };
    // A case without a time gets no row. The names below must therefore match those registered in
    // main exactly, or their rows vanish silently.
    auto line = [&](const std::string& name, const char* target, bool ratios) {
        const double t = time(name);
        if (t < 0) return;
        std::printf("  %-34s %10.2f %s %s   %s\n", name.c_str(), t, ratio(t, ratios ? reference : -1).c_str(),
                    ratio(t, ratios ? limit : -1).c_str(), target);
    };
    line("Reference", "readdir + one fstatat per entry, one thread", false);
    line("Limit/4threads", "the same, stat calls on 4 threads", true);
    line("Limit/8threads", "the same, stat calls on 8 threads", true);
    line("Lister/ByName", "the listing in listing order", true);
    line("Lister/AsRead", "the listing in the order read", true);
    line("FillFromDirectory", "<= 1.00x reference", true);
    line("FillFromDirectory/OneThread", "(for comparison)", true);
    line("LoadFromBaseline", "< 30 ms", false);
    line("SaveBaseline/tmpfs", "< 30 ms (fsync costs nothing on tmpfs)", false);
    line("SaveBaseline/disk", "(with the fsync's wait on the disk)", false);
    // Needs both times, since tmpfs may be unavailable. 20 ms on disk and 5 ms on tmpfs leave 15
    // ms.
    if (time("SaveBaseline/disk") >= 0 && time("SaveBaseline/tmpfs") >= 0) {
        std::printf("  %-34s %10.2f\n", "  of which fsync and disk, about",
                    time("SaveBaseline/disk") - time("SaveBaseline/tmpfs"));
    }
    line("Scan", "<= 1.00x reference, <= 1.3x limit", true);
    line("Scan/AllNew", "change report of every file NEW", true);
    line("Scan/Report", "the command-line scan: no refresh", true);
    // Rows come in name order, from the map. The rfind at position 0 is a prefix test, so the
    // target appears beside Scan, Scan/AllNew and Scan/Report but not beside the FillFromDirectory
    // cases.
    for (const auto& [name, value] : reporter.statsPerFile()) {
        std::printf("  %-34s %10.3f %10s %10s   %s\n", (name + " stats/file").c_str(), value, "", "",
                    name.rfind("Scan", 0) == 0 ? "<= 1.05" : "");
    }
}

}  // namespace

}  // namespace kelvarin::bench

int main(int argc, char** argv) {
    using namespace kelvarin::bench;
    // Takes the library's own flags out of argv; whatever is left over is then refused.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    // Must outlive the runs, because the cases read from it until RunSpecifiedBenchmarks returns.
    TempDirectory root;
    const ScanScenario scenario = ScanScenario::Create(root.path(), kFiles);
    const std::string watched = ScanScenario::Watched(root.path());
    const std::string baseline = ScanScenario::State(root.path()).BaselinePath();
    std::printf("Generated %d files in %s (%d changed, %d deleted, %d new since the baseline)\n", scenario.files,
                watched.c_str(), scenario.changed, scenario.missing, scenario.added);
    // Shows the line before the long runs start, even when the output is piped.
    std::fflush(stdout);

    // Saves go to a directory of their own, on disk and on tmpfs.
    TempDirectory diskTarget;
    std::unique_ptr<TempDirectory> shmTarget;
    // Without a writable /dev/shm the pointer stays null, the tmpfs case is not registered, and
    // the summary omits its row and the difference.
    if (access("/dev/shm", W_OK) == 0) shmTarget = std::make_unique<TempDirectory>("/dev/shm");

    // Wall-clock time is needed because stat calls may run on other threads, whose work the main
    // thread's CPU time would miss.
    auto timed = [](benchmark::internal::Benchmark* b) { b->UseRealTime()->Unit(benchmark::kMillisecond); };
    timed(benchmark::RegisterBenchmark("Reference", Reference, watched));
    timed(benchmark::RegisterBenchmark("Limit/4threads", Limit, watched, 4));
    timed(benchmark::RegisterBenchmark("Limit/8threads", Limit, watched, 8));
    timed(benchmark::RegisterBenchmark("Lister/ByName", ListerCase, watched, kelvarin::Lister::Order::ByName));
    timed(benchmark::RegisterBenchmark("Lister/AsRead", ListerCase, watched, kelvarin::Lister::Order::AsRead));
    timed(benchmark::RegisterBenchmark("FillFromDirectory", FillFromDirectoryCase, watched, 0));
    timed(benchmark::RegisterBenchmark("FillFromDirectory/OneThread", FillFromDirectoryCase, watched, 1));
    timed(benchmark::RegisterBenchmark("LoadFromBaseline", LoadFromBaselineCase, baseline));
    if (shmTarget) {
        // Registration copies its arguments, so the temporary path string may go at the end of the
        // statement.
        timed(benchmark::RegisterBenchmark("SaveBaseline/tmpfs", SaveBaselineCase, baseline,
                                           shmTarget->path() + "/windows.bsl"));
    }
    timed(benchmark::RegisterBenchmark("SaveBaseline/disk", SaveBaselineCase, baseline,
                                       diskTarget.path() + "/windows.bsl"));
    timed(benchmark::RegisterBenchmark("Scan", ScanCase, root.path(), false,
                                       scenario.changed + scenario.missing + scenario.added));
    timed(benchmark::RegisterBenchmark("Scan/AllNew", ScanCase, root.path(), true, kFiles));
    timed(benchmark::RegisterBenchmark("Scan/Report", ReportCase, root.path(),
                                       scenario.changed + scenario.missing + scenario.added));

    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintSummary(reporter);
    benchmark::Shutdown();
    return 0;
}
