#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "listing/remembered_rows.h"
#include "platform/lister.h"

namespace kelvarin {

// Rows and files meet only through their names: a row claims files named as
// it is, or, when its name fills the stored field, longer files whose first
// 40 bytes are that name with its blanks. So a row and a file that may have
// anything to do with each other share the first 40 bytes of their
// lower-cased names, trailing blanks dropped: their group key. A scan
// compares each group of rows and files on its own.
std::string_view GroupKey(std::string_view lowerName);

// A row's name as the comparison uses it: trimmed and lower-cased.
void LowerRowName(std::string_view cell, std::string& lower);

// The remembered rows by the hash of their group keys: built once, on any
// thread, then looked up from any number of threads (the measuring ones
// among them) once ready. Rows whose keys share a hash share a group; the
// comparison within a group tells their names apart.
class RowIndex {
  public:
    // The grid or store behind the rows must stay in place while the index
    // is used.
    void build(const RememberedRows& rows);
    bool ready() const { return ready_.load(std::memory_order_acquire); }

    // A file's group: its first row, and whether that row would claim the
    // file were it the group's only row and the file its only file: named
    // exactly as the row (trimmed and lower-cased), or longer, beginning
    // with the row's name as a name that fills the stored field is cut. No
    // row: -1. Only once ready.
    using Found = RowGroup;
    Found find(std::string_view lowerName) const;
    // find for each measured file of a batch whose answer is still
    // unanswered, the table and the rows fetched for many files at once:
    // each is anywhere in memory.
    void findAll(std::span<const ListedFile> files, std::span<FileAnswer> answers) const;

    // Per row: the first row of its group, and the next row of its group
    // (or -1).
    int firstOfGroup(int row) const { return first_[static_cast<std::size_t>(row)]; }
    int next(int row) const { return next_[static_cast<std::size_t>(row)]; }
    // Whether a row's name is one the comparison looks for at all: a name a
    // file can have, neither "win386.swp" nor beginning "internet".
    bool looksForItsFile(int row) const { return looked_[static_cast<std::size_t>(row)] != 0; }
    // The rows indexed; only once ready.
    const RememberedRows& rows() const { return *rows_; }

  private:
    // The table is small enough to stay in a core's cache while it is
    // built: 31 bits of the hash's high half beside each group's first row,
    // and whether that row is the group's only one and compared
    // (Found::lone), which a look-up would otherwise fetch from the per-row
    // tables, anywhere in memory. Eight bytes a slot.
    struct Slot {
        std::uint32_t check : 31 = 0;
        std::uint32_t lone : 1 = 0;
        int first = -1;  // -1: a free slot
    };
    std::size_t slotOf(std::uint64_t hash) const;
    Found match(const Slot& slot, std::string_view lowerName) const;

    std::vector<Slot> slots_;
    std::vector<int> first_;
    std::vector<int> next_;
    std::vector<char> looked_;
    std::optional<RememberedRows> rows_;
    std::atomic<bool> ready_{false};
};

}  // namespace kelvarin
