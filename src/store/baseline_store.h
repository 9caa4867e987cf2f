#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/status.h"
#include "store/baseline_entry.h"

namespace kelvarin {

// The random-access file of 80-byte records through which every read and
// write of a baseline goes. Record 1 holds the entry count N (signed 16-bit,
// little-endian, bytes 0-1); entry k is record k+1. The file is open only
// inside one operation; N outlives the close.
class BaselineStore {
  public:
    BaselineStore() = default;
    ~BaselineStore();
    BaselineStore(const BaselineStore&) = delete;
    BaselineStore& operator=(const BaselineStore&) = delete;

    // Opens for reading and writing (creating an empty file when none
    // exists) and reads N. A damaged file opens with the complete entries it
    // holds; see damaged(). Never creates or opens anything through a
    // symbolic link: a link at `path` is an error naming it.
    Status OpenStore(const std::string& path);
    // Opens an existing file for reading only: nothing is created, and the
    // close writes nothing. A dangling link is an error naming it.
    Status OpenForReading(const std::string& path);
    // k is clamped to 1..N.
    BaselineEntry GetEntry(int k) const;
    // GetEntry's fields in place, valid until the store is next opened or
    // closed: a load copies them straight into the grid.
    struct EntryView {
        std::string_view fileName;
        std::string_view sizeText;
        std::string_view stampText;
    };
    EntryView ViewEntry(int k) const;
    // k below 1 becomes 1; above N appends as entry N+1.
    void PutEntry(int k, const BaselineEntry& entry);
    // Writes N into record 1 and closes. With sync, the data reach the disk
    // before it returns. A damaged file that was only read is left untouched.
    Status CloseStore(bool sync = false);
    // Closes a store opened for reading, keeping the records read for
    // ViewEntry until the next open: a scan compares straight from them.
    Status CloseKeepingRecords();

    // Bytes 2-79 of record 1 as the file last opened holds them (empty when
    // it has no record 1); see baseline_header.h.
    const std::string& headerBytes() const { return headerBytes_; }
    // What CloseStore writes into bytes 2-79 of record 1 when it lays the
    // record down (a file of one entry or more): empty for zeros.
    void setHeaderBytes(std::string bytes) { newHeader_ = std::move(bytes); }

    int count() const { return count_; }
    void setCount(int count) { count_ = count; }

    bool damaged() const { return !damage_.empty(); }
    // What is wrong with the file last opened, for the warning.
    const std::string& damage() const { return damage_; }
    // The system's reason for the last failed open or close.
    const std::string& failureReason() const { return failureReason_; }

  private:
    Status open(const std::string& path, bool forWriting);
    void growImage(std::size_t size);
    std::string Reason(int error);

    int fd_ = -1;
    std::string path_;
    int count_ = 0;
    std::vector<char> image_;  // the file's records as far as they matter
    std::size_t dirtyBegin_ = 0;
    std::size_t dirtyEnd_ = 0;
    bool countDirty_ = false;
    bool readOnly_ = false;
    std::int64_t fileSize_ = 0;
    std::string damage_;
    std::string failureReason_;
    std::string headerBytes_;
    std::string newHeader_;
};

}  // namespace kelvarin
