#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/display_locale.h"
#include "common/file_answer.h"

namespace kelvarin {

// The rules by which a scan judges the watched directory against the
// remembered rows. Every path that judges (the comparison's fast paths, its
// full rules, the look-ups of a file's properties and the reference scan of
// the tests) asks these, so that a rule changed here changes them all.
// Names are those the comparison uses: trimmed and lower-cased.

// A row so named is never reported: neither CHANGED nor MISSING.
bool NeverChecked(std::string_view lowerName);
// A file so named is never reported NEW.
bool NeverReportedNew(std::string_view lowerName);
// Whether a row looks for its file at all: a name a file of the directory
// can have, and one that is checked.
bool LooksForItsFile(std::string_view lowerName);

// A listed name (lower-cased) as rows match it: stored names are trimmed of
// their trailing blanks, so a file's name is matched without them too.
std::string_view MatchedName(std::string_view lowerFileName);

// A stored name that fills its field (`storedLength` bytes, blanks
// included) may be the cut of a longer name.
bool MayBeCut(std::size_t storedLength);
// The cut as the baseline stores it: the name with blanks to the field's
// width.
std::string StoredCut(std::string_view lowerName);
// Whether a cut (as StoredCut gives it) stands for a file's name: the name
// is longer and begins with it.
bool CutStandsFor(std::string_view storedCut, std::string_view lowerFileName);
// Whether a row would claim a file were they their group's only row and
// file: named as the row is, or a cut the row's name may be. `rowName` is
// the stored name trimmed but not lower-cased, `storedLength` the stored
// name's length.
bool WouldClaim(std::string_view rowName, std::size_t storedLength, std::string_view lowerFileName);

// Whether a remembered size stands for a file's: the baseline keeps the
// first ten digits of a size.
bool SameSize(std::int64_t remembered, std::int64_t length);

// A remembered row (its size and stamp cells) whose file (listed, or looked
// up directly) exists or not, with its figures.
Verdict JudgeRow(std::string_view sizeCell, std::string_view stampCell, bool exists, std::int64_t length,
                 std::string_view stamp, const DisplayLocale& locale);

// Rows and files that share a stored name (a 40-byte cut, names that differ
// only in case, names a code page spells alike) pair by what the rows
// remember before they pair by order. A row as the pairing sees it: its
// name trimmed (not lower-cased) and its stored length, its size and stamp
// cells, and whether it looks for its file at all.
struct PairingRow {
    std::string_view name;
    std::size_t storedLength = 0;
    std::string_view sizeCell;
    std::string_view stampCell;
    bool looks = false;
};
// A file as the pairing sees it: its lower-cased name and its figures (the
// stamp as rendered now).
struct PairingFile {
    std::string_view lowerName;
    bool measured = false;
    std::int64_t size = 0;
    std::string_view stamp;
};
// Per row (in row order), the file (index into `files`, in listing order)
// it claims by its figures, or -1: the first file not claimed yet that the
// row would claim (WouldClaim) and whose size and stamp are the row's.
// Rows without such a file pair by order with the files left.
std::vector<int> ClaimsByFigures(const std::vector<PairingRow>& rows, const std::vector<PairingFile>& files,
                                 const DisplayLocale& locale);

}  // namespace kelvarin
