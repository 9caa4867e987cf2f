#include "listing/comparison_rules.h"

#include <algorithm>
#include <utility>

#include "common/stamp_fields.h"
#include "common/text.h"
#include "listing/listing_row.h"
#include "platform/name_case.h"
#include "store/baseline_entry.h"

namespace kelvarin {

namespace {

bool BeginsInternet(std::string_view lowerName) { return lowerName.substr(0, 8) == "internet"; }

// Whether `name`, lower-cased, is `lower` (of the same length). Compared in
// place up to the first byte outside ASCII, whose letters every platform
// lower-cases alike (on one with a multi-byte code page a byte past that may
// belong to another character); from there through a lowered copy.
bool SameLowered(std::string_view name, std::string_view lower) {
    for (std::size_t i = 0; i < name.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (c >= 0x80) {
            thread_local std::string lowered;
            lowered.assign(name);
            LowerNameInPlace(lowered);
            return lowered == lower;
        }
        if (static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) != lower[i]) return false;
    }
    return true;
}

}  // namespace

bool NeverChecked(std::string_view lowerName) { return lowerName == "win386.swp" || BeginsInternet(lowerName); }

bool NeverReportedNew(std::string_view lowerName) { return BeginsInternet(lowerName); }

bool LooksForItsFile(std::string_view lowerName) { return NamesAFile(lowerName) && !NeverChecked(lowerName); }

std::string_view MatchedName(std::string_view lowerFileName) { return TrimRight(lowerFileName); }

bool MayBeCut(std::size_t storedLength) { return storedLength == static_cast<std::size_t>(kFileNameWidth); }

std::string StoredCut(std::string_view lowerName) {
    std::string cut(lowerName);
    cut.resize(static_cast<std::size_t>(kFileNameWidth), ' ');
    return cut;
}

bool CutStandsFor(std::string_view storedCut, std::string_view lowerFileName) {
    return lowerFileName.size() > storedCut.size() && lowerFileName.substr(0, storedCut.size()) == storedCut;
}

bool WouldClaim(std::string_view rowName, std::size_t storedLength, std::string_view lowerFileName) {
    lowerFileName = MatchedName(lowerFileName);
    if (rowName.size() == lowerFileName.size() && SameLowered(rowName, lowerFileName)) return true;
    // The cut: the row's name and blanks up to the field's width begin the
    // longer name.
    const std::size_t width = static_cast<std::size_t>(kFileNameWidth);
    return MayBeCut(storedLength) && lowerFileName.size() > width && rowName.size() <= width &&
           SameLowered(rowName, lowerFileName.substr(0, rowName.size())) &&
           lowerFileName.substr(rowName.size(), width - rowName.size()).find_first_not_of(' ') ==
               std::string_view::npos;
}

bool SameSize(std::int64_t remembered, std::int64_t length) {
    if (remembered == length) return true;
    std::int64_t cut = length;
    while (cut >= 10'000'000'000) cut /= 10;
    return cut != length && remembered == cut;
}

Verdict JudgeRow(std::string_view sizeCell, std::string_view stampCell, bool exists, std::int64_t length,
                 std::string_view stamp, const DisplayLocale& locale) {
    if (length == 0 && !exists) return Verdict::Missing;
    std::int64_t rememberedSize = 0;
    if (!ParseSizeCell(sizeCell, rememberedSize) || !SameSize(rememberedSize, length)) return Verdict::Changed;
    return SameMoment(stampCell, stamp, locale) ? Verdict::Unchanged : Verdict::Changed;
}

std::vector<int> ClaimsByFigures(const std::vector<PairingRow>& rows, const std::vector<PairingFile>& files,
                                 const DisplayLocale& locale) {
    std::vector<int> claims(rows.size(), -1);
    // The measured files by size, in listing order within a size: a row
    // looks only at the files of its size.
    std::vector<std::pair<std::int64_t, int>> bySize;
    bySize.reserve(files.size());
    for (std::size_t j = 0; j < files.size(); ++j) {
        if (files[j].measured) bySize.emplace_back(files[j].size, static_cast<int>(j));
    }
    if (bySize.empty()) return claims;
    std::sort(bySize.begin(), bySize.end());
    std::vector<char> claimed(files.size(), 0);
    const auto claimsFile = [&](const PairingRow& row, int j) {
        const PairingFile& file = files[static_cast<std::size_t>(j)];
        return !claimed[static_cast<std::size_t>(j)] && WouldClaim(row.name, row.storedLength, file.lowerName) &&
               JudgeRow(row.sizeCell, row.stampCell, true, file.size, file.stamp, locale) == Verdict::Unchanged;
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const PairingRow& row = rows[i];
        std::int64_t remembered = 0;
        if (!row.looks || !ParseSizeCell(row.sizeCell, remembered)) continue;
        // A stored size of ten digits may be the cut of a longer one: then
        // every file is a candidate.
        auto from = bySize.begin(), to = bySize.end();
        if (remembered < 1'000'000'000) {
            from = std::lower_bound(bySize.begin(), bySize.end(), std::make_pair(remembered, -1));
            to = std::upper_bound(from, bySize.end(), std::make_pair(remembered, static_cast<int>(files.size())));
        }
        int best = -1;
        for (auto at = from; at != to; ++at) {
            if ((best < 0 || at->second < best) && claimsFile(row, at->second)) best = at->second;
            if (remembered < 1'000'000'000 && best >= 0) break;
        }
        if (best < 0) continue;
        claimed[static_cast<std::size_t>(best)] = 1;
        claims[i] = best;
    }
    return claims;
}

}  // namespace kelvarin
