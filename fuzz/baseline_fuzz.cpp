// libFuzzer target: any bytes as a baseline file, opened and read through the
// store as a load does, then closed without a change.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "store/baseline_store.h"

namespace {

// One file for the whole run, in a directory of its own: the fuzzer touches
// nothing else.
const std::string& BaselinePath() {
    static const std::string path = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string dir = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/kelvarin-fuzz-XXXXXX";
        if (mkdtemp(dir.data()) == nullptr) std::abort();
        return dir + "/windows.bsl";
    }();
    return path;
}

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& path = BaselinePath();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) std::abort();
    }

    kelvarin::BaselineStore store;
    if (!store.OpenForReading(path)) std::abort();
    const int n = store.count();
    // The store's promises: no more entries than the count field holds or
    // the file has whole, and entries of the fixed widths whatever is asked.
    const std::size_t complete = size >= kelvarin::kRecordLength ? size / kelvarin::kRecordLength - 1 : 0;
    if (n < 0 || n > kelvarin::kMaxEntries || static_cast<std::size_t>(n) > complete) __builtin_trap();
    for (const int k : {-1, 0, 1, n / 2, n, n + 1}) {
        const kelvarin::BaselineEntry entry = store.GetEntry(k);
        const kelvarin::BaselineStore::EntryView view = store.ViewEntry(k);
        if (entry.fileName.size() != kelvarin::kFileNameWidth || entry.sizeText.size() != kelvarin::kSizeTextWidth ||
            entry.stampText.size() != kelvarin::kStampTextWidth || view.fileName.size() != entry.fileName.size()) {
            __builtin_trap();
        }
    }
    for (int k = 1; k <= n; ++k) (void)store.ViewEntry(k);
    if (!store.CloseStore()) std::abort();
    // Loading is read-only: the file is as it was, whatever it holds.
    if (FileBytes(path) != bytes) __builtin_trap();
    return 0;
}
