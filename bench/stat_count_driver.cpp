// Runs one scan of the benchmark scenario in a process of its own, so that
// `strace -f -c` can count its stat-family system calls:
//   stat_count_driver prepare        lays out a scenario, prints its root
//   stat_count_driver idle ROOT      starts and ends (the process's own calls)
//   stat_count_driver scan ROOT [N]  Session::load, then Session::scan (N
//                                    times, for a profiler)
//   stat_count_driver remove ROOT    deletes the scenario

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>

#include "listing/session.h"
#include "scan_scenario.h"

namespace {

constexpr int kFiles = 32767;

int Usage() {
    std::fprintf(stderr, "usage: stat_count_driver prepare | idle ROOT | scan ROOT | remove ROOT\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace kelvarin;
    if (argc < 2) return Usage();
    const std::string mode = argv[1];
    try {
        if (mode == "prepare") {
            const char* tmp = std::getenv("TMPDIR");
            std::string root = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/kelvarin-stat.XXXXXX";
            if (mkdtemp(root.data()) == nullptr) return 1;
            bench::ScanScenario::Create(root, kFiles);
            std::printf("%s\n", root.c_str());
            return 0;
        }
        if (argc < 3) return Usage();
        const std::string root = argv[2];
        if (mode == "idle") return 0;
        if (mode == "remove") {
            std::filesystem::remove_all(root);
            return 0;
        }
        if (mode != "scan") return Usage();
        const int repeat = argc > 3 ? std::max(1, std::atoi(argv[3])) : 1;
        Session session(bench::ScanScenario::State(root));
        Grid report(kReportColumns);
        ScanResult result;
        for (int i = 0; i < repeat; ++i) {
            session.loadBaseline();
            result = session.scan(report);
        }
        std::printf("files %d changes %d counted-stat-calls %lld\n", session.lister().count(), result.changeCount,
                    static_cast<long long>(result.statCalls));
        return result.status ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "stat_count_driver: %s\n", e.what());
        return 1;
    }
}
