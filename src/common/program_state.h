#pragma once

#include <string>

#include "common/path_join.h"

namespace kelvarin {

enum class DirectoryChoice { Windows, System };

// The little program-wide state that the windows (and the command-line tool)
// share. Paths have no trailing separator.
struct ProgramState {
    std::string windowsDirectory;
    std::string systemDirectory;
    std::string programDirectory;  // where the baselines live
    // Non-empty: the one baseline file to use, whatever the choice.
    std::string baselineFile;
    DirectoryChoice choice = DirectoryChoice::Windows;
    // Entry count of the baseline last read or written; the scan compares
    // this many leading listing rows.
    int storeCount = 0;
    // Cell 0 of the row whose properties are shown, as the grid holds it.
    std::string selectedFileName;
    // The name that opens that row's own file, when the row tells which file
    // it is (a report row of a scan, among files whose stored names are one);
    // empty when the name cell is resolved in the directory.
    std::string selectedOpenName;

    const std::string& WatchedPath(DirectoryChoice which) const {
        return which == DirectoryChoice::Windows ? windowsDirectory : systemDirectory;
    }
    const std::string& WatchedPath() const { return WatchedPath(choice); }

    std::string BaselinePath(DirectoryChoice which) const {
        if (!baselineFile.empty()) return baselineFile;
        return JoinPath(programDirectory, which == DirectoryChoice::Windows ? "windows.bsl" : "system.bsl");
    }
    std::string BaselinePath() const { return BaselinePath(choice); }
};

}  // namespace kelvarin
