/*
 * Compares remembered listing rows with the files now in a directory and builds a report of
 * missing, changed and new entries. The steps share arrays indexed by row or by file: pairing by
 * figures fills `paired` and `claimed`, judging the rows adds further claims and notes cut names
 * in `cutRowOf`, and the search for new files reads those notes. Pairing has to be complete before
 * any row is judged, and all rows have to be judged before new files are sought. Names whose size
 * or time could not be had are gathered along the way and end up in one warning text.
 */
#include "support/reference_scan.h"

#include <algorithm>
#include <functional>
#include <map>

#include "common/text.h"
#include "listing/comparison_rules.h"
#include "listing/listing_operations.h"
#include "listing/listing_row.h"
#include "listing/row_index.h"
#include "platform/file_status.h"
#include "platform/name_case.h"

namespace kelvarin::testsupport {

namespace {

// Appends one row to the report, taking the columns up to the stamp from the listing and the
// status from the caller.
void CopyRow(const Grid& listing, int row, const char* status, Grid& report) {
    const int at = report.rows();
    report.setRows(at + 1);
    for (int c = 0; c <= kStampColumn; ++c) report.setCell(at, c, listing.cell(row, c));
    report.setCell(at, kStatusColumn, status);
}

// Names at most five files and counts the rest: seven names give "7 files in ...", the first five,
// then "and 2 more". A single name switches the wording to "1 file" and "was".
std::string Warning(const std::vector<std::string>& unmeasured, const std::string& directory) {
    const int n = static_cast<int>(unmeasured.size());
    std::string text = std::to_string(n) + (n == 1 ? " file" : " files") + " in " + directory +
                       " could not be measured and " + (n == 1 ? "was" : "were") + " not compared: ";
    for (int i = 0; i < std::min(n, 5); ++i) text += (i == 0 ? "" : ", ") + unmeasured[static_cast<std::size_t>(i)];
    if (n > 5) text += " and " + std::to_string(n - 5) + " more";
    return text + ". No baseline is saved while a file has no size or time.";
}

}  // namespace

ReferenceOutcome ReferenceScan(const Grid& listing, int compared, const std::string& directory,
                               const DisplayLocale& locale, Lister& lister) {
    ReferenceOutcome out;
    lister.setThreads(1);
    out.status = lister.setPath(directory);
    // A directory that cannot be listed returns the failure with report and listing still empty.
    if (!out.status) return out;
    const int files = lister.count();
    const int rows = listing.rows();
    std::vector<std::string> lower(static_cast<std::size_t>(rows));
    for (int r = 0; r < rows; ++r) LowerRowName(listing.cell(r, kNameColumn), lower[static_cast<std::size_t>(r)]);
    // The files of each name and the rows of each name, in their orders.
    // Listed names are matched without their trailing blanks.
    std::map<std::string, std::vector<int>, std::less<>> filesNamed, rowsNamed;
    // Indexes are pushed in ascending order, so among duplicates the earliest file or row comes
    // first.
    for (int f = 0; f < files; ++f) filesNamed[std::string(MatchedName(lister.name(f)))].push_back(f);
    for (int r = 0; r < rows; ++r) rowsNamed[lower[static_cast<std::size_t>(r)]].push_back(r);
    std::vector<char> claimed(static_cast<std::size_t>(files), 0);
    std::vector<int> cutRowOf(static_cast<std::size_t>(files), -1);  // the row whose cut claimed the file

    // The rows and files of each stored name (group key) pair by their
    // figures first.
    std::vector<int> paired(static_cast<std::size_t>(rows), -1);
    std::map<std::string, std::pair<std::vector<int>, std::vector<int>>, std::less<>> groups;
    for (int r = 0; r < rows; ++r) {
        groups[std::string(GroupKey(lower[static_cast<std::size_t>(r)]))].first.push_back(r);
    }
    for (int f = 0; f < files; ++f) {
        // A file whose group key no row has is left out here, since there is nothing to pair it
        // with.
        const auto group = groups.find(GroupKey(lister.name(f)));
        if (group != groups.end()) group->second.second.push_back(f);
    }
    for (const auto& [key, members] : groups) {
        const auto& [groupRows, groupFiles] = members;
        std::vector<PairingRow> pairingRows;
        for (const int r : groupRows) {
            const std::string& cell = listing.cell(r, kNameColumn);
            // The name goes in trimmed but with the length of the untrimmed cell. Rows at or past
            // `compared` still join their group, with the last flag false.
            pairingRows.push_back({TrimRight(cell), cell.size(), listing.cell(r, kSizeColumn),
                                   listing.cell(r, kStampColumn),
                                   r < compared && LooksForItsFile(lower[static_cast<std::size_t>(r)])});
        }
        std::vector<std::string> stamps;
        // Room for every stamp is reserved first, so no push_back relocates the earlier strings
        // while `pairingFiles` is filled from them.
        stamps.reserve(groupFiles.size());
        std::vector<PairingFile> pairingFiles;
        for (const int f : groupFiles) {
            const ListedFile& file = lister.file(f);
            stamps.push_back(file.measured ? StampText(file.mtime, locale) : "");
            pairingFiles.push_back({file.name, file.measured, file.size, stamps.back()});
        }
        const std::vector<int> claims = ClaimsByFigures(pairingRows, pairingFiles, locale);
        for (std::size_t i = 0; i < claims.size(); ++i) {
            // A claim is a position within the group, not a file index, and negative means none.
            // With groupRows {2, 5}, groupFiles {4, 7} and claims {1, -1}, row 2 gets file 7 and
            // row 5 stays at -1.
            if (claims[i] >= 0)
                paired[static_cast<std::size_t>(groupRows[i])] = groupFiles[static_cast<std::size_t>(claims[i])];
        }
    }
    // Every paired file is marked before any row is judged; otherwise an earlier row falling back
    // on its name could take the file a later row is paired with.
    for (const int f : paired) {
        if (f >= 0) claimed[static_cast<std::size_t>(f)] = 1;
    }
    std::vector<std::string> unmeasured;
    const auto firstUnclaimed = [&](const std::vector<int>& candidates) {
        for (const int f : candidates) {
            if (!claimed[static_cast<std::size_t>(f)]) return f;
        }
        return -1;
    };
    const auto named = [](const auto& byName, const std::string& name) {
        const auto found = byName.find(name);
        return found == byName.end() ? std::vector<int>() : found->second;
    };
    // Adds a report row for a missing or changed verdict and returns whether the verdict was
    // anything but unchanged.
    const auto judge = [&](int r, bool exists, std::int64_t size, std::string_view stamp) {
        const Verdict verdict =
            JudgeRow(listing.cell(r, kSizeColumn), listing.cell(r, kStampColumn), exists, size, stamp, locale);
        if (verdict == Verdict::Missing) CopyRow(listing, r, "MISSING", out.report);
        if (verdict == Verdict::Changed) CopyRow(listing, r, "CHANGED", out.report);
        return verdict != Verdict::Unchanged;
    };

    // Phase A: each remembered row claims its file and is judged by it.
    for (int r = 0; r < std::min(compared, rows); ++r) {
        const std::string& name = lower[static_cast<std::size_t>(r)];
        if (NeverChecked(name)) continue;
        const bool looks = LooksForItsFile(name);
        int file = paired[static_cast<std::size_t>(r)];
        if (file >= 0) {
            // The paired file bears another name than the row, so a search by name would not lead
            // back to this row; the note lets it answer for the file in phase B.
            if (MatchedName(lister.name(file)) != name) cutRowOf[static_cast<std::size_t>(file)] = r;
            const ListedFile& listed = lister.file(file);
            judge(r, true, listed.size, StampText(listed.mtime, locale));
            continue;
        }
        file = looks ? firstUnclaimed(named(filesNamed, name)) : -1;
        // Only when no file of the exact name is free is the name tried as a cut one, against
        // every listed file in listing order.
        if (file < 0 && looks && MayBeCut(listing.cell(r, kNameColumn).size())) {
            const std::string cut = StoredCut(name);
            std::vector<int> longer;
            for (int f = 0; f < files; ++f) {
                if (CutStandsFor(cut, MatchedName(lister.name(f)))) longer.push_back(f);
            }
            file = firstUnclaimed(longer);
            if (file >= 0) cutRowOf[static_cast<std::size_t>(file)] = r;
        }
        if (file >= 0) {
            claimed[static_cast<std::size_t>(file)] = 1;
            const ListedFile& listed = lister.file(file);
            // The file stays claimed but cannot be judged without figures; phase B adds it to the
            // warning.
            if (!listed.measured) continue;
            if (judge(r, true, listed.size, StampText(listed.mtime, locale))) out.entryFiles.push_back(file);
            continue;
        }
        // A listed name whose files are all claimed is not looked up on disk, as that would find a
        // file another row already holds. With two rows of one name and one such file, the second
        // row is judged as having none.
        if (!looks || filesNamed.contains(name)) {
            judge(r, false, 0, "0");
            out.entryFiles.push_back(-1);
            continue;
        }
        // Not listed: looked up directly by its stored name.
        const std::string trimmed(TrimRight(listing.cell(r, kNameColumn)));
        const FileStatus direct = DirectoryLookUps(directory).stat(trimmed);
        // A failed look-up says nothing about whether the file exists, so the row goes to the
        // warning instead of being judged missing.
        if (!direct.failure.empty()) {
            unmeasured.push_back(trimmed + " (" + direct.failure + ")");
            continue;
        }
        const std::string stamp = direct.measured ? StampText(direct.mtime, locale) : "0";
        if (judge(r, direct.exists, direct.measured ? direct.size : 0, stamp)) out.entryFiles.push_back(-1);
    }

    // Phase B: each row answers for at most one file of its name, and a cut
    // row for the file it claimed; the files no row answers for are NEW.
    std::vector<char> answered(static_cast<std::size_t>(rows), 0);
    for (int f = 0; f < files; ++f) {
        const ListedFile& file = lister.file(f);
        // This comes before the test below, so a file that is never reported NEW still counts as
        // unmeasured.
        if (!file.measured) unmeasured.push_back(ToUpperName(file.realName) + " (" + file.failure() + ")");
        if (NeverReportedNew(file.name)) continue;
        int row = -1;
        // All rows of the name are considered, including those past `compared`: such a row was not
        // judged, yet it keeps its file from being NEW. Two files sharing one row's name leave the
        // second without an answer.
        for (const int r : named(rowsNamed, std::string(MatchedName(file.name)))) {
            if (!answered[static_cast<std::size_t>(r)]) {
                row = r;
                break;
            }
        }
        const int cutRow = cutRowOf[static_cast<std::size_t>(f)];
        // The cut row is a last resort, used only if it has not already answered for another file.
        if (row < 0 && cutRow >= 0 && !answered[static_cast<std::size_t>(cutRow)]) row = cutRow;
        if (row >= 0) {
            answered[static_cast<std::size_t>(row)] = 1;
            continue;
        }
        const int at = out.report.rows();
        out.report.setRows(at + 1);
        out.report.setCell(at, kNameColumn, ToUpperName(file.realName));
        // An unmeasured file can be both in the warning and reported NEW, then with blank size and
        // stamp.
        out.report.setCell(at, kSizeColumn, file.measured ? PadSize(file.size) : "");
        out.report.setCell(at, kStampColumn, file.measured ? StampText(file.mtime, locale) : "");
        out.report.setCell(at, kStatusColumn, "NEW");
        out.entryFiles.push_back(f);
    }

    // Phase C: the listing becomes the directory's.
    out.changeCount = out.report.rows();
    // The count is taken before padding: three changes give ten rows and a changeCount of 3, while
    // an empty report keeps no rows.
    if (out.changeCount > 0) out.report.setRows(std::max(out.changeCount, 10));
    out.totalBytes = FillFromDirectory(out.listing, lister, locale);
    out.unmeasuredCount = static_cast<int>(unmeasured.size());
    if (!unmeasured.empty()) out.unmeasuredWarning = Warning(unmeasured, directory);
    return out;
}

}  // namespace kelvarin::testsupport
