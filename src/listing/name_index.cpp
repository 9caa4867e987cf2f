#include "listing/name_index.h"

#include <algorithm>

#include "common/text.h"
#include "listing/listing_row.h"
#include "store/baseline_entry.h"

namespace kelvarin {

NameIndex::NameIndex(const Lister& lister)
    : lister_(lister), claimed_(static_cast<std::size_t>(lister.count()), 0) {
    byName_.reserve(static_cast<std::size_t>(lister.count()));
    for (int i = 0; i < lister.count(); ++i) {
        const std::string_view name = lister.name(i);
        byName_[name].push_back(i);
        // Keyed as a stored cut reads back: a blank at byte 40 is trimmed away.
        if (name.size() > kFileNameWidth) longByPrefix_[TrimRight(name.substr(0, kFileNameWidth))].push_back(i);
    }
    // Groups hold files in listing order; claims take them from the front,
    // so keep each reversed and pop from the back.
    for (auto& [name, group] : byName_) std::reverse(group.begin(), group.end());
    for (auto& [name, group] : longByPrefix_) std::reverse(group.begin(), group.end());
}

int NameIndex::claimFrom(std::vector<int>& group) {
    while (!group.empty()) {
        const int file = group.back();
        group.pop_back();
        if (!claimed_[static_cast<std::size_t>(file)]) {
            claimed_[static_cast<std::size_t>(file)] = 1;
            return file;
        }
    }
    return -1;
}

NameIndex::Resolution NameIndex::claim(std::string_view rowName) {
    const std::string_view trimmed = TrimRight(rowName);
    if (!NamesAFile(trimmed)) return {};
    const std::string key = ToLowerAscii(trimmed);
    const auto exact = byName_.find(key);
    if (exact != byName_.end()) {
        // A name of an existing file never stands for a longer one.
        const int file = claimFrom(exact->second);
        if (file >= 0) return {file, Match::Exact};
        return {};
    }
    if (rowName.size() == static_cast<std::size_t>(kFileNameWidth)) {
        const auto cut = longByPrefix_.find(key);
        if (cut != longByPrefix_.end()) {
            const int file = claimFrom(cut->second);
            if (file >= 0) return {file, Match::Cut};
        }
    }
    return {};
}

}  // namespace kelvarin
