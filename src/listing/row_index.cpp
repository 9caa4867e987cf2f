/*
 * Maps each name's group key to the first remembered row of its group through an open-addressed
 * hash table. build hashes the rows, chains those of a group in row order and sets ready_ last;
 * find and findAll then probe the same slots and let match compare the actual names. Look-ups
 * change no member, so threads can share the index once it is ready, but build must not run beside
 * them.
 */
#include "listing/row_index.h"

#include <cassert>
#include <functional>

#include "common/fetch_ahead.h"
#include "common/text.h"
#include "listing/comparison_rules.h"
#include "listing/listing_row.h"
#include "platform/name_case.h"
#include "store/baseline_entry.h"

namespace kelvarin {

namespace {

std::uint64_t KeyHash(std::string_view lowerName) { return std::hash<std::string_view>{}(GroupKey(lowerName)); }

// The top 31 bits, as many as Slot::check holds; slotOf starts from the low bits, so hashes that
// start at one slot can still be told apart.
std::uint32_t Check(std::uint64_t hash) { return static_cast<std::uint32_t>(hash >> 33); }

}  // namespace

// The cut comes before the trim: a 45-byte name whose 40th byte is its only blank gives a 39-byte
// key, the same as a row storing just those 39 bytes.
std::string_view GroupKey(std::string_view lowerName) {
    return TrimRight(lowerName.substr(0, static_cast<std::size_t>(kFileNameWidth)));
}

void LowerRowName(std::string_view cell, std::string& lower) {
    lower.assign(TrimRight(cell));
    LowerNameInPlace(lower);
}

// Probes onward, wrapping at the end, to the slot with this check or the first free one. It ends
// because build leaves at least half the slots free, and as no slot is ever freed, a stored hash
// is met again at the same place.
std::size_t RowIndex::slotOf(std::uint64_t hash) const {
    assert((slots_.size() & (slots_.size() - 1)) == 0 && "the table's size is a power of two");
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = static_cast<std::size_t>(hash) & mask;
    while (slots_[at].first >= 0 && slots_[at].check != Check(hash)) at = (at + 1) & mask;
    return at;
}

void RowIndex::build(const RememberedRows& rows) {
    rows_ = rows;
    const std::size_t count = static_cast<std::size_t>(rows.rows());
    // 100 rows get 256 slots, the first doubling that reaches 200.
    std::size_t slots = 16;
    while (slots < 2 * count) slots *= 2;
    slots_.assign(slots, Slot{});
    first_.assign(count, -1);
    next_.assign(count, -1);
    looked_.assign(count, 0);
    // The keys first, in row order; then the table, its slots fetched some
    // rows ahead: a slot is anywhere in it.
    std::vector<std::uint64_t> hashes(count);
    std::string lower;
    for (std::size_t row = 0; row < count; ++row) {
        LowerRowName(rows.cell(static_cast<int>(row), kNameColumn), lower);
        looked_[row] = LooksForItsFile(lower);
        hashes[row] = KeyHash(lower);
    }
    std::vector<int> last(count, -1);  // per first row: its group's last row so far
    for (std::size_t row = 0; row < count; ++row) {
        if (row + kFetchFar < count) FetchAhead(&slots_[hashes[row + kFetchFar] & (slots_.size() - 1)]);
        Slot& slot = slots_[slotOf(hashes[row])];
        const int r = static_cast<int>(row);
        if (slot.first < 0) {
            slot.check = Check(hashes[row]);
            slot.first = r;
            // Cleared for good as soon as a second row joins the group, even one past the compared
            // rows.
            slot.lone = r < rows.compared() && looked_[row] != 0 ? 1 : 0;
            first_[row] = r;
        } else {
            slot.lone = 0;
            first_[row] = slot.first;
            // Appending at the tail keeps row order: rows 3, 7 and 9 of a group give next_[3] = 7
            // and next_[7] = 9, while next_[9] stays -1.
            next_[static_cast<std::size_t>(last[static_cast<std::size_t>(slot.first)])] = r;
        }
        last[static_cast<std::size_t>(first_[row])] = r;
    }
    // Must stay last: a thread that sees true through ready() then also sees the finished tables.
    ready_.store(true, std::memory_order_release);
}

RowIndex::Found RowIndex::find(std::string_view lowerName) const {
    if (slots_.empty()) return {};
    return match(slots_[slotOf(KeyHash(lowerName))], lowerName);
}

void RowIndex::findAll(std::span<const ListedFile> files, std::span<FileAnswer> answers) const {
    const auto asked = [&](std::size_t i) { return files[i].measured && !answers[i].answered; };
    if (slots_.empty()) {
        for (std::size_t i = 0; i < files.size(); ++i) {
            if (asked(i)) answers[i] = FileAnswer::Of({});
        }
        return;
    }
    // Three passes, each fetching what the next one reads: the slots, then
    // the rows they name, then the comparisons.
    thread_local std::vector<std::uint64_t> hashes;
    thread_local std::vector<Slot> found;
    // The storage is kept between batches, so entries of files not asked for may be stale; each
    // pass therefore tests asked again.
    hashes.resize(files.size());
    found.resize(files.size());
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!asked(i)) continue;
        hashes[i] = KeyHash(files[i].name);
        FetchAhead(&slots_[hashes[i] & mask]);
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!asked(i)) continue;
        found[i] = slots_[slotOf(hashes[i])];
        if (found[i].first < 0) continue;
        const std::string_view cell = rows_->cell(found[i].first, kNameColumn);
        FetchAhead(cell.data());
        FetchAhead(cell.data() + cell.size() - 1);
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (asked(i)) answers[i] = FileAnswer::Of(match(found[i], files[i].name));
    }
}

RowIndex::Found RowIndex::match(const Slot& slot, std::string_view lowerName) const {
    const int first = slot.first;
    if (first < 0) return {};
    const std::string_view cell = rows_->cell(first, kNameColumn);
    // The untrimmed length goes along because trailing blanks count towards filling the stored
    // field.
    return {first, WouldClaim(TrimRight(cell), cell.size(), lowerName), slot.lone != 0};
}

}  // namespace kelvarin
