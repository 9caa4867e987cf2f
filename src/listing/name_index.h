#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "listing/comparison_rules.h"
#include "platform/lister.h"

namespace kelvarin {

// Resolves the names held in listing rows to the files a lister holds, each
// file answering for at most one row. Names compare lower-cased; among files
// whose names differ only in case, the first in listing order not yet claimed
// answers. The index refers to the lister's names: rebuild it after setPath.
class NameIndex {
  public:
    explicit NameIndex(const Lister& lister);

    // Claims the file a row's name (trailing blanks removed) designates, or
    // -1; a file's name is matched without its trailing blanks too. A name that fills a stored name field (40 bytes, blanks included)
    // stands for the first unclaimed file, in listing order, whose name is
    // that name or begins with it: the exact name first, then the longer
    // ones (stored names are cut to 40 bytes).
    int claim(std::string_view rowName);

  private:
    // The first file whose name is not below `lowerName`. Rows mostly come
    // in listing order, so the place after the last one found is tried
    // before searching.
    int locate(std::string_view lowerName);
    int firstNamed(std::string_view lowerName);
    int claimFrom(std::vector<int>& taken, int first, std::string_view name, bool byPrefix);
    // As rows match it (MatchedName), as the scan reads names.
    std::string_view nameAt(int file) const { return MatchedName(files_[static_cast<std::size_t>(file)]->name); }

    const std::vector<const ListedFile*>& files_;
    int count_;
    // Files of one name, and long files of one 40-byte prefix, are runs in
    // listing order (the lister sorts by name), claimed from their front: per
    // run, kept at its first file, how many of its files have been passed.
    std::vector<int> nameRunTaken_;
    std::vector<int> prefixRunTaken_;
    std::vector<char> claimed_;
    int hint_ = 0;
    std::string key_;  // reused for lower-casing
};

}  // namespace kelvarin
