#include "listing/name_index.h"

#include <algorithm>

#include "common/text.h"
#include "listing/comparison_rules.h"
#include "listing/listing_row.h"
#include "listing/name_runs.h"
#include "platform/name_case.h"
#include "store/baseline_entry.h"

namespace kelvarin {

NameIndex::NameIndex(const Lister& lister)
    : files_(lister.files()),
      count_(lister.count()),
      nameRunTaken_(static_cast<std::size_t>(count_), 0),
      prefixRunTaken_(static_cast<std::size_t>(count_), 0),
      claimed_(static_cast<std::size_t>(count_), 0) {}

int NameIndex::locate(std::string_view key) {
    int at = hint_;
    // The hint is right when the file there is not below the key and the one
    // before it is.
    const bool hinted = at <= count_ && (at == count_ || nameAt(at) >= key) && (at == 0 || nameAt(at - 1) < key);
    if (!hinted) {
        const auto found = std::lower_bound(files_.begin(), files_.end(), key,
                                            [](const ListedFile* f, std::string_view k) { return f->name < k; });
        at = static_cast<int>(found - files_.begin());
    }
    hint_ = at;
    return at;
}

int NameIndex::firstNamed(std::string_view lowerName) {
    const int at = locate(lowerName);
    if (at == count_ || nameAt(at) != lowerName) return -1;
    hint_ = at + 1;
    return at;
}

int NameIndex::claimFrom(std::vector<int>& taken, int first, std::string_view name, bool byPrefix) {
    return ClaimFromRun(
        taken[static_cast<std::size_t>(first)], first, count_, [this](int file) { return nameAt(file); }, claimed_,
        name, byPrefix);
}

int NameIndex::claim(std::string_view rowName) {
    key_.assign(TrimRight(rowName));
    LowerNameInPlace(key_);
    const std::string_view key = key_;
    if (!NamesAFile(key)) return -1;
    const int first = firstNamed(key);
    if (first >= 0) {
        const int file = claimFrom(nameRunTaken_, first, key, false);
        if (file >= 0) return file;
    }
    if (MayBeCut(rowName.size())) {
        // A stored name that fills its field may be the cut of a longer name:
        // once the files of exactly that name are claimed, it stands for the
        // first unclaimed longer one. The cut as stored, a blank at byte 40
        // included; the longer names that begin with it follow where it would
        // stand (after the files of exactly that name).
        const std::string cut = StoredCut(key);
        int start = locate(cut);
        while (start < count_ && nameAt(start) == cut) ++start;
        if (start < count_ && CutStandsFor(cut, nameAt(start))) {
            const int file = claimFrom(prefixRunTaken_, start, cut, true);
            if (file >= 0) return file;
        }
    }
    return -1;
}

}  // namespace kelvarin
