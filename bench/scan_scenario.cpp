/*
 * Prepares a tree whose differences from its baseline are known exactly, so that a benchmark can
 * check a scan's result as well as time it. Create fills the watched directory, lets a Session
 * write the baseline, and only then deletes, changes and adds files, counting each kind. State
 * derives the program's settings from the same root, so later sessions find the same tree and
 * baseline.
 */
#include "scan_scenario.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "directory_generator.h"
#include "listing/session.h"

namespace kelvarin::bench {

namespace {

// Makes one level only, and an existing directory is an error, so `root` must exist and be fresh.
void MakeDirectory(const std::string& path) {
    if (mkdir(path.c_str(), 0755) != 0) {
        throw std::runtime_error("cannot create " + path + ": " + std::strerror(errno));
    }
}

void Check(bool ok, const std::string& what) {
    if (!ok) throw std::runtime_error(what + ": " + std::strerror(errno));
}

}  // namespace

ProgramState ScanScenario::State(const std::string& root, bool emptyBaseline) {
    ProgramState state;
    state.windowsDirectory = Watched(root);
    state.systemDirectory = Watched(root);
    state.programDirectory = root + (emptyBaseline ? "/empty" : "/data");
    state.choice = DirectoryChoice::Windows;
    return state;
}

ScanScenario ScanScenario::Create(const std::string& root, int files) {
    const std::string watched = Watched(root);
    MakeDirectory(watched);
    MakeDirectory(root + "/data");
    MakeDirectory(root + "/empty");
    const std::vector<GeneratedFile> generated = GenerateFiles(files);
    Populate(watched, generated);

    // The baseline comes from the program's own first run.
    Session first(State(root));
    const Session::Outcome outcome = first.startUp();
    // The expected counts all rest on this baseline, so there is no point in going on without it.
    if (!outcome.created || outcome.saveFailed) throw std::runtime_error("the baseline could not be written");
    const int emptyFd = open((root + "/empty/windows.bsl").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    Check(emptyFd >= 0, "cannot create the empty baseline");
    close(emptyFd);

    // Every 40th file with a name short enough to be stored whole changes
    // or goes, so the expected report is exact: 1% of each kind.
    ScanScenario scenario;
    scenario.files = files;
    // 32,767 files give 327 of each kind; fewer than 100 give none.
    const int perKind = files / 100;
    int pick = 0;
    for (const GeneratedFile& f : generated) {
        // `pick` counts only the short names, since a long one skips the increment. Names 0, 40
        // and 80 get through and leave it at 1, 41 and 81, so pick / 40 is 0, 1 and 2: even ones
        // are deleted, odd ones changed.
        if (f.name.size() > 40 || pick++ % 40 != 0) continue;
        const std::string path = watched + "/" + f.name;
        if (scenario.missing < perKind && (pick / 40) % 2 == 0) {
            Check(unlink(path.c_str()) == 0, "cannot delete " + path);
            ++scenario.missing;
        } else if (scenario.changed < perKind) {
            // Changes alternate between one byte more and a time one hour later.
            if (scenario.changed % 2 == 0) {
                Check(truncate(path.c_str(), f.size + 1) == 0, "cannot grow " + path);
            } else {
                const timespec later[2] = {{static_cast<time_t>(f.mtime + 3600), 0},
                                           {static_cast<time_t>(f.mtime + 3600), 0}};
                Check(utimensat(AT_FDCWD, path.c_str(), later, 0) == 0, "cannot date " + path);
            }
            ++scenario.changed;
        }
    }
    std::vector<GeneratedFile> fresh;
    // Asks for twice as many because long names are dropped. The names differ from deleted ones
    // too, so a new file cannot pass for an old one.
    for (GeneratedFile& f : GenerateMoreFiles(generated, 2 * perKind, 2024)) {
        if (f.name.size() <= 40 && static_cast<int>(fresh.size()) < scenario.missing) fresh.push_back(std::move(f));
    }
    Populate(watched, fresh);
    scenario.added = static_cast<int>(fresh.size());
    return scenario;
}

}  // namespace kelvarin::bench
