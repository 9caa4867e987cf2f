#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/display_locale.h"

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

// What the comparison of a remembered row with its file found.
enum class Verdict : signed char { Unchanged, Changed, Missing };
// A remembered row (its size and stamp cells) whose file (listed, or looked
// up directly) exists or not, with its figures.
Verdict JudgeRow(std::string_view sizeCell, std::string_view stampCell, bool exists, std::int64_t length,
                 std::string_view stamp, const DisplayLocale& locale);

}  // namespace kelvarin
