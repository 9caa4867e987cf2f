#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kelvarin::bench {

// A temporary directory under $TMPDIR (or /tmp, or a chosen parent), removed
// with everything in it when the object goes.
class TempDirectory {
  public:
    explicit TempDirectory(const std::string& parent = "");
    ~TempDirectory();
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

struct GeneratedFile {
    std::string name;
    std::int64_t size = 0;
    std::int64_t mtime = 0;
};

// Names, sizes and times of a system-directory-like tree: 8.3 names and long
// ones (about 6% over 40 bytes, some sharing their first 40), mixed case, no
// two equal when lower-cased. Sizes spread from 0 to a few MB; most times come
// in install batches, the rest spread over thirty years (both sides of DST
// changes). The same seed gives the same files.
std::vector<GeneratedFile> GenerateFiles(int count, std::uint32_t seed = 1997);

// A further `count` names unlike any in `existing`.
std::vector<GeneratedFile> GenerateMoreFiles(const std::vector<GeneratedFile>& existing, int count, std::uint32_t seed);

// Creates the file with its size (sparse) and time. Throws on failure.
void CreateFile(const std::string& directory, const GeneratedFile& file);

// Creates every file, then reads the directory once so the cache is warm.
void Populate(const std::string& directory, const std::vector<GeneratedFile>& files);

}  // namespace kelvarin::bench
