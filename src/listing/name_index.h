#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/lister.h"

namespace kelvarin {

// Resolves the names held in listing rows to the files a lister holds, each
// file answering for at most one row. Names compare lower-cased; among files
// whose names differ only in case, the first in listing order not yet claimed
// answers. The index refers to the lister's names: rebuild it after setPath.
class NameIndex {
  public:
    explicit NameIndex(const Lister& lister);

    enum class Match { None, Exact, Cut };
    struct Resolution {
        int file = -1;
        Match match = Match::None;
        int firstOfName = -1;  // as firstNamed gives it for the row's name
    };

    // Claims the file a row's name (trailing blanks removed) designates. A
    // name that fills a stored name field (40 bytes, blanks included) stands
    // for the first unclaimed file, in listing order, whose name is that name
    // or begins with it: the exact name first, then the longer ones (stored
    // names are cut to 40 bytes).
    Resolution claim(std::string_view rowName);
    // The same for a row name already trimmed and lower-cased; `fillsField`
    // says whether the row's cell was 40 bytes long.
    Resolution claimLowered(std::string_view lowerName, bool fillsField);

    // The first file in listing order named `lowerName`, claimed or not; -1
    // when none is.
    int firstNamed(std::string_view lowerName);

    // A reader's own place in the listing. Rows of different names may be
    // resolved at once, on several threads, each through a cursor of its
    // own; the rows of one name (and of one 40-byte cut) through one, in
    // row order, so that the claims are those of one reader.
    struct Cursor {
        int hint = 0;
        std::string padded;  // reused: a cut name as it was stored
    };
    Resolution claimLowered(Cursor& cursor, std::string_view lowerName, bool fillsField);

  private:
    // The first file whose name is not below `lowerName`. Rows mostly come
    // in listing order, so the place after the last one found is tried
    // before searching.
    int locate(Cursor& cursor, std::string_view lowerName) const;
    int firstNamed(Cursor& cursor, std::string_view lowerName) const;
    int claimFrom(std::vector<int>& taken, int first, std::string_view name, bool byPrefix);
    std::string_view nameAt(int file) const { return files_[static_cast<std::size_t>(file)]->name; }

    const std::vector<const ListedFile*>& files_;
    int count_;
    // Files of one name, and long files of one 40-byte prefix, are runs in
    // listing order (the lister sorts by name), claimed from their front: per
    // run, kept at its first file, how many of its files have been passed.
    std::vector<int> nameRunTaken_;
    std::vector<int> prefixRunTaken_;
    std::vector<char> claimed_;
    Cursor cursor_;
    std::string key_;  // reused for lower-casing
};

}  // namespace kelvarin
