/*
 * Builds the made-up system directory that the benchmarks list: names, sizes and times are drawn
 * from one seeded random engine, then turned into real files. A Generator only fills a vector and
 * never touches the disk; CreateFile and Populate write such a vector out. Each name must pass a
 * set of lower-cased names, which is also how a second batch avoids the names of the first.
 * TempDirectory owns a directory for such a tree and has to outlive its use.
 */
#include "directory_generator.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <unordered_set>

namespace kelvarin::bench {

namespace {

std::string Lower(std::string s) {
    for (char& c : s) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return s;
}

std::string Upper(std::string s) {
    for (char& c : s) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return s;
}

const char* const kSyllables[] = {"krnl", "gdi",  "user", "vga", "oem",  "mm",  "sys", "win",  "shell", "com",
                                  "ctl",  "msv",  "vb",   "run", "set",  "up",  "drv", "snd",  "mid",   "wav",
                                  "net",  "ndis", "tcp",  "dos", "x",    "ole", "aut", "key",  "brd",   "fnt",
                                  "cour", "ser",  "ms",   "ie",  "dial", "ppp", "joy", "disp", "mouse", "kbd"};
const char* const kExtensions[] = {"EXE", "DLL", "SYS", "INI", "FON", "TTF", "DRV", "VXD", "CPL", "HLP", "TXT",
                                   "BMP", "INF", "PIF", "GRP", "386", "CNT", "OCX", "TLB", "NLS", "DAT", "LOG"};
const char* const kWords[] = {"gstreamer", "plugins",  "base",     "common",   "controls", "windows",  "runtime",
                              "network",   "provider", "security", "graphics", "keyboard", "language", "support",
                              "display",   "adapter",  "wireless", "service",  "manager",  "python3",  "boost",
                              "program",   "options",  "unicode",  "locale",   "archive",  "compress", "crypto"};

template <typename T, std::size_t N>
const T& Pick(std::mt19937& rng, const T (&items)[N]) {
    return items[rng() % N];
}

// One or two syllables, with a number about one time in three, cut to eight characters before the
// extension goes on: "shell" + "mouse" + "42" becomes "shellmou".
std::string ShortName(std::mt19937& rng) {
    std::string stem = Pick(rng, kSyllables);
    if (rng() % 2) stem += Pick(rng, kSyllables);
    if (rng() % 3 == 0) stem += std::to_string(rng() % 100);
    stem.resize(std::min<std::size_t>(stem.size(), 8));
    return stem + "." + Pick(rng, kExtensions);
}

std::string Version(std::mt19937& rng) {
    return std::to_string(rng() % 10) + "." + std::to_string(rng() % 30) + "." + std::to_string(rng() % 300);
}

std::string LongName(std::mt19937& rng, int words) {
    std::string name;
    switch (rng() % 4) {
        case 0:  // a shared library, its version in the name
            name = "lib" + std::string(Pick(rng, kWords));
            for (int i = 1; i < words; ++i) (name += '-') += Pick(rng, kWords);
            name += ".so." + Version(rng);
            break;
        case 1:  // dotted component names
            name = "Microsoft";
            // Starts at 0, unlike the other cases, because the fixed prefix is not one of the
            // counted words.
            for (int i = 0; i < words; ++i) (name += '.') += Pick(rng, kWords);
            name += ".manifest";
            break;
        case 2:  // a document with blanks inside
            name = Pick(rng, kWords);
            for (int i = 1; i < words; ++i) (name += ' ') += Pick(rng, kWords);
            name += ".txt";
            break;
        default:
            name = Pick(rng, kWords);
            for (int i = 1; i < words; ++i) (name += '_') += Pick(rng, kWords);
            (name += '_') += std::to_string(rng() % 1000);
            name += ".dat";
            break;
    }
    return name;
}

// Upper-cases, lower-cases or capitalises the name. Capitalising raises the first letter and those
// after '.', '-' or ' ' and leaves the rest as it was, so "plugins_base_7.dat" becomes
// "Plugins_base_7.Dat".
std::string MixCase(std::mt19937& rng, std::string name) {
    switch (rng() % 3) {
        case 0:
            return Upper(std::move(name));
        case 1:
            return Lower(std::move(name));
        default:
            for (std::size_t i = 0; i < name.size(); ++i) {
                if (i == 0 || name[i - 1] == '.' || name[i - 1] == '-' || name[i - 1] == ' ') {
                    name[i] = Upper(std::string(1, name[i]))[0];
                }
            }
            return name;
    }
}

constexpr std::int64_t kEarliest = 788918400;  // 1995-01-01
constexpr std::int64_t kLatest = 1735603200;   // 2024-12-31

std::int64_t SpreadTime(std::mt19937& rng) {
    // The span is 946,684,800 seconds, which fits in 32 bits. The result is never before kEarliest
    // and always before kLatest.
    return kEarliest + static_cast<std::int64_t>(rng() % static_cast<std::uint32_t>(kLatest - kEarliest));
}

// About one file in fifty is empty. The others are spread evenly over the logarithm of the size,
// so small files prevail: a draw of 5000 gives exp(0.5 * ln 8388608), or 2896 bytes, and a draw of
// 0 gives 1.
std::int64_t SpreadSize(std::mt19937& rng) {
    if (rng() % 50 == 0) return 0;
    const double exponent = (rng() % 10000) / 10000.0 * std::log(8.0 * 1024 * 1024);
    return static_cast<std::int64_t>(std::exp(exponent));
}

class Generator {
  public:
    Generator(std::uint32_t seed, const std::vector<GeneratedFile>& taken) : rng_(seed) {
        for (const GeneratedFile& f : taken) used_.insert(Lower(f.name));
        // Times for add() to share among files. They are the engine's first draws, so they depend
        // on the seed alone and not on `taken`.
        for (int i = 0; i < 40; ++i) batches_.push_back(SpreadTime(rng_));
    }

    std::vector<GeneratedFile> make(int count) {
        std::vector<GeneratedFile> files;
        files.reserve(static_cast<std::size_t>(count));
        // Counts the files kept, not the tries, since add() may drop a name.
        while (static_cast<int>(files.size()) < count) {
            const unsigned kind = rng_() % 100;
            // A group needs room for all three names, or the result could exceed `count`; near the
            // end such a draw falls through to a short name.
            if (kind < 3 && count - static_cast<int>(files.size()) >= 3) {
                // Versions of one long name: the first 40 bytes alike.
                const std::string base = LongName(rng_, 5) + "-" + std::to_string(rng_() % 100000);
                // Case is drawn anew for each tail, so the common part may differ in case.
                for (const char* tail : {"", ".1", ".1.2.3"}) add(files, MixCase(rng_, base + tail));
            } else if (kind < 50) {
                add(files, MixCase(rng_, ShortName(rng_)));
            } else {
                add(files, MixCase(rng_, LongName(rng_, 1 + static_cast<int>(rng_() % 3))));
            }
        }
        return files;
    }

  private:
    void add(std::vector<GeneratedFile>& files, std::string name) {
        // A name that differs from an earlier one only in case is dropped here, before any size or
        // time is drawn for it.
        if (!used_.insert(Lower(name)).second) return;
        GeneratedFile f;
        f.name = std::move(name);
        f.size = SpreadSize(rng_);
        // About six files in ten take one of the shared times.
        f.mtime = rng_() % 10 < 6 ? batches_[rng_() % batches_.size()] : SpreadTime(rng_);
        files.push_back(std::move(f));
    }

    std::mt19937 rng_;
    std::unordered_set<std::string> used_;
    std::vector<std::int64_t> batches_;
};

}  // namespace

TempDirectory::TempDirectory(const std::string& parent) {
    std::string base = parent;
    if (base.empty()) {
        const char* tmp = std::getenv("TMPDIR");
        base = tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
    }
    std::string templ = base + "/kelvarin-bench.XXXXXX";
    // mkdtemp replaces the X's in place, so it needs a writable string, which afterwards holds the
    // real path.
    if (mkdtemp(templ.data()) == nullptr) {
        throw std::runtime_error("cannot create a directory under " + base + ": " + std::strerror(errno));
    }
    path_ = templ;
}

TempDirectory::~TempDirectory() {
    // A destructor must not throw, so the error_code overload is used and a failed removal goes
    // unreported.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::vector<GeneratedFile> GenerateFiles(int count, std::uint32_t seed) { return Generator(seed, {}).make(count); }

std::vector<GeneratedFile> GenerateMoreFiles(const std::vector<GeneratedFile>& existing, int count,
                                             std::uint32_t seed) {
    return Generator(seed, existing).make(count);
}

void CreateFile(const std::string& directory, const GeneratedFile& file) {
    const std::string path = directory + "/" + file.name;
    // O_EXCL makes an existing name an error instead of reusing its file.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) throw std::runtime_error("cannot create " + path + ": " + std::strerror(errno));
    const timespec times[2] = {{static_cast<time_t>(file.mtime), 0}, {static_cast<time_t>(file.mtime), 0}};
    // Size first: changing the length sets the modification time to now, and futimens then
    // replaces it. The other way round the wanted time would be lost.
    const bool ok = ftruncate(fd, file.size) == 0 && futimens(fd, times) == 0;
    // close may change errno, so the cause is kept before it.
    const int error = errno;
    close(fd);
    if (!ok) throw std::runtime_error("cannot size or date " + path + ": " + std::strerror(error));
}

void Populate(const std::string& directory, const std::vector<GeneratedFile>& files) {
    for (const GeneratedFile& f : files) CreateFile(directory, f);
    // One pass over the entries and their inodes: every later pass finds
    // them in the cache.
    DIR* dir = opendir(directory.c_str());
    if (dir == nullptr) throw std::runtime_error("cannot read " + directory);
    while (const dirent* entry = readdir(dir)) {
        struct stat st {};
        // The result is not needed; the call is made for its effect on the cache.
        fstatat(dirfd(dir), entry->d_name, &st, 0);
    }
    closedir(dir);
}

}  // namespace kelvarin::bench
