#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/status.h"

namespace kelvarin {

struct ListedFile {
    std::string name;      // lower-cased (ASCII letters), as the listing shows it
    std::string realName;  // as the file system spells it
    // The name to open the file by when realName cannot: on Windows realName
    // is the name in the ANSI code page, as the baseline stores it, and this
    // the real (wide) name in UTF-8. Empty where the two are one.
    std::string openName;
    std::int64_t size = 0;
    std::int64_t mtime = 0;  // seconds since the epoch
    bool measured = false;   // false when the entry could not be stat'ed
};

// The plain files of one directory, sorted by lower-cased name (bytewise).
// Symbolic links are followed: a link to a regular file is listed with its
// target's size and time; dangling links and directories are not. Each entry
// is stat'ed once, while the list is built, and the figures are kept. On
// Windows the directory's find data give every figure (no call per file) and
// reparse points are listed as themselves, with their own figures.
class Lister {
  public:
    // (Re)builds the list. On failure the list is empty and the status says why.
    Status setPath(const std::string& directory);
    const std::string& path() const { return path_; }

    int count() const { return static_cast<int>(files_.size()); }
    const std::string& name(int index) const { return files_.at(static_cast<std::size_t>(index)).name; }
    const ListedFile& file(int index) const { return files_.at(static_cast<std::size_t>(index)); }
    const std::vector<ListedFile>& files() const { return files_; }

    // Stat-family calls made by the last setPath (for the benchmarks).
    std::int64_t statCalls() const { return statCalls_; }

    // Threads that stat the entries, the reading one included. 0 chooses by
    // size: one below a few thousand entries, else up to 5, four measuring
    // beside the reading one (never more than the cores). The listing is the
    // same whatever the count.
    void setThreads(int threads) { threads_ = threads; }

  private:
    std::string path_;
    std::vector<ListedFile> files_;
    std::int64_t statCalls_ = 0;
    int threads_ = 0;
};

}  // namespace kelvarin
