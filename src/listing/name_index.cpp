#include "listing/name_index.h"

#include "common/text.h"
#include "listing/listing_row.h"
#include "store/baseline_entry.h"

namespace kelvarin {

NameIndex::NameIndex(const Lister& lister)
    : lister_(lister), claimed_(static_cast<std::size_t>(lister.count()), 0) {
    byName_.reserve(static_cast<std::size_t>(lister.count()));
    // The lister sorts by lower-cased name, so equal names are adjacent and so
    // are the names longer than 40 bytes that share their first 40.
    std::string_view previous;
    std::string_view previousPrefix;
    for (int i = 0; i < lister.count(); ++i) {
        const std::string_view name = lister.name(i);
        if (i == 0 || name != previous) byName_.emplace(name, Run{i, i});
        previous = name;
        if (name.size() > kFileNameWidth) {
            const std::string_view prefix = name.substr(0, kFileNameWidth);
            if (prefix != previousPrefix) longByPrefix_.emplace(prefix, Run{i, i});
            previousPrefix = prefix;
        } else {
            previousPrefix = {};
        }
    }
}

int NameIndex::claimFrom(Run& run, std::string_view name, bool byPrefix) {
    for (; run.next < lister_.count(); ++run.next) {
        const std::string_view candidate = lister_.name(run.next);
        const bool inRun = byPrefix ? candidate.size() > name.size() && candidate.substr(0, name.size()) == name
                                    : candidate == name;
        if (!inRun) break;
        if (!claimed_[static_cast<std::size_t>(run.next)]) {
            claimed_[static_cast<std::size_t>(run.next)] = 1;
            return run.next++;
        }
    }
    return -1;
}

NameIndex::Resolution NameIndex::claim(std::string_view rowName) {
    const std::string_view trimmed = TrimRight(rowName);
    key_.assign(trimmed);
    LowerAsciiInPlace(key_);
    return claimLowered(key_);
}

NameIndex::Resolution NameIndex::claimLowered(std::string_view key) {
    if (!NamesAFile(key)) return {};
    const auto exact = byName_.find(key);
    if (exact != byName_.end()) {
        // A name of an existing file never stands for a longer one.
        const int file = claimFrom(exact->second, key, false);
        if (file >= 0) return {file, Match::Exact};
        return {};
    }
    if (key.size() == static_cast<std::size_t>(kFileNameWidth)) {
        const auto cut = longByPrefix_.find(key);
        if (cut != longByPrefix_.end()) {
            const int file = claimFrom(cut->second, key, true);
            if (file >= 0) return {file, Match::Cut};
        }
    }
    return {};
}

int NameIndex::firstNamed(std::string_view lowerName) const {
    const auto found = byName_.find(lowerName);
    return found == byName_.end() ? -1 : found->second.first;
}

}  // namespace kelvarin
