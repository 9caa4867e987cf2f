/*
 * Loads a baseline file into image_ on open, serves and changes entries there, and writes back on
 * close only what changed. Entry k sits at byte k * 80 in both the file and image_, so one offset
 * serves both. PutEntry widens a dirty range, and CloseStore turns that range, the count and any
 * new header into writes. The count is checked against the file's length on open, so a damaged
 * file still yields its complete entries. A read failure during the open closes the descriptor and
 * resets fd_ to -1, which makes a later close a no-op.
 */
#include "store/baseline_store.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "common/text.h"
#include "store/baseline_header.h"
#include "store/record_file.h"

namespace kelvarin {

// Only releases the descriptor: entries put since the open are lost unless CloseStore ran.
BaselineStore::~BaselineStore() {
    if (fd_ >= 0) CloseRecordFile(fd_);
}

std::string BaselineStore::Reason(int error) {
    failureReason_ = std::strerror(error);
    return failureReason_;
}

Status BaselineStore::OpenStore(const std::string& path) { return open(path, true); }

Status BaselineStore::OpenForReading(const std::string& path) { return open(path, false); }

Status BaselineStore::open(const std::string& path, bool forWriting) {
    if (fd_ >= 0) CloseRecordFile(fd_);
    fd_ = -1;
    path_ = path;
    count_ = 0;
    // Two bytes always remain for the count, which CloseStore stores through image_[0] and
    // image_[1] even for an empty file. newHeader_ is not reset here, so it may be set before or
    // after the open.
    image_.assign(2, 0);
    dirtyBegin_ = dirtyEnd_ = 0;
    countDirty_ = false;
    damage_.clear();
    headerBytes_.clear();
    readOnly_ = !forWriting;

    const RecordFileOpening opening = OpenRecordFile(path, forWriting);
    fd_ = opening.fd;
    // A store opened for writing can turn out read-only; CloseStore then leaves an empty file
    // without a count.
    if (opening.readOnly) readOnly_ = true;
    if (fd_ < 0) {
        if (!opening.notRegular.empty()) {
            failureReason_ = "it is " + opening.notRegular;
            return Status::Failure("The baseline file " + path + " is " + opening.notRegular +
                                   ", not a regular file; nothing was read from it or written to it.");
        }
        if (!opening.link.empty()) {
            failureReason_ = "it is " + opening.link;
            return Status::Failure("The baseline file " + path + " is " + opening.linkInMessage +
                                   "; nothing was read or created through it.");
        }
        return Status::Failure("The baseline file " + path + " could not be opened: " + Reason(errno) + ".");
    }
    if (!RecordFileLength(fd_, fileSize_)) {
        // Saved first, since the close may overwrite errno.
        const int error = errno;
        CloseRecordFile(fd_);
        fd_ = -1;
        return Status::Failure("The baseline file " + path + " could not be read: " + Reason(error) + ".");
    }
    if (fileSize_ == 0) return Status::Ok();
    if (fileSize_ == 1) {
        damage_ = "it is 1 byte long";
        return Status::Ok();
    }

    unsigned char countBytes[2] = {0, 0};
    if (!ReadRecordBytes(fd_, reinterpret_cast<char*>(countBytes), 2, 0)) {
        const int error = errno;
        CloseRecordFile(fd_);
        fd_ = -1;
        return Status::Failure("The baseline file " + path + " could not be read: " + Reason(error) + ".");
    }
    // The cast gives bit 15 its sign: bytes FF FF make 65535, which becomes -1.
    const int stored = static_cast<std::int16_t>(countBytes[0] | (countBytes[1] << 8));
    // Record 1 is taken off and a partial last record is dropped: 250 bytes hold 250 / 80 - 1 = 2
    // entries, so a stored count of 5 is damage and count_ becomes 2.
    const std::int64_t complete =
        std::min<std::int64_t>(fileSize_ >= kRecordLength ? fileSize_ / kRecordLength - 1 : 0, kMaxEntries);
    if (stored < 0) {
        damage_ = "its entry count is negative (" + std::to_string(stored) + ")";
        count_ = static_cast<int>(complete);
    } else if (stored > complete) {
        damage_ = "its entry count " + std::to_string(stored) + " is larger than the " + std::to_string(complete) +
                  " complete entries it holds";
        count_ = static_cast<int>(complete);
    } else if (stored == 0 && complete > 0) {
        // No save leaves whole records behind a count of 0 (an empty
        // baseline is 2 bytes long): the count was lost.
        damage_ = "its entry count is 0, but " + std::to_string(complete) +
                  (complete == 1 ? " complete entry follows" : " complete entries follow");
        count_ = static_cast<int>(complete);
    } else {
        count_ = stored;
    }

    if (count_ > 0) {
        image_.resize(static_cast<std::size_t>(count_ + 1) * kRecordLength);
        if (!ReadRecordBytes(fd_, image_.data(), image_.size(), 0)) {
            const int error = errno;
            CloseRecordFile(fd_);
            fd_ = -1;
            count_ = 0;
            return Status::Failure("The baseline file " + path + " could not be read: " + Reason(error) + ".");
        }
        headerBytes_.assign(image_.data() + kHeaderOffset, kHeaderBytes);
    }
    return Status::Ok();
}

BaselineEntry BaselineStore::GetEntry(int k) const {
    // With no entries the clamp yields 0, which the test below turns into blank fields. That test
    // also covers a count larger than image_ holds, as after CloseStore or setCount.
    k = std::min(std::max(k, 1), count_);
    const std::size_t offset = static_cast<std::size_t>(k) * kRecordLength;
    if (k < 1 || offset + kRecordLength > image_.size()) {
        return BaselineEntry::FromCells("", "", "");
    }
    const char* record = image_.data() + offset;
    return {std::string(record, kFileNameWidth), std::string(record + kFileNameWidth, kSizeTextWidth),
            std::string(record + kFileNameWidth + kSizeTextWidth, kStampTextWidth)};
}

BaselineStore::EntryView BaselineStore::ViewEntry(int k) const {
    k = std::min(std::max(k, 1), count_);
    const std::size_t offset = static_cast<std::size_t>(k) * kRecordLength;
    if (k < 1 || offset + kRecordLength > image_.size()) {
        // As GetEntry: blank fields.
        static const std::string blanks(kRecordLength, ' ');
        // The blanks are static, so these views stay valid after the return.
        return {std::string_view(blanks).substr(0, kFileNameWidth), std::string_view(blanks).substr(0, kSizeTextWidth),
                std::string_view(blanks).substr(0, kStampTextWidth)};
    }
    const char* record = image_.data() + offset;
    return {std::string_view(record, kFileNameWidth), std::string_view(record + kFileNameWidth, kSizeTextWidth),
            std::string_view(record + kFileNameWidth + kSizeTextWidth, kStampTextWidth)};
}

void BaselineStore::growImage(std::size_t size) {
    if (image_.size() < size) image_.resize(size, 0);
}

void BaselineStore::PutEntry(int k, const BaselineEntry& entry) {
    k = std::max(k, 1);
    if (k > count_) {
        // Thrown before anything changes, so count_ still fits the signed 16-bit field.
        if (count_ >= kMaxEntries) throw std::length_error("a baseline holds at most 32767 entries");
        k = ++count_;
        countDirty_ = true;
    }
    const std::size_t offset = static_cast<std::size_t>(k) * kRecordLength;
    growImage(offset + kRecordLength);
    // Taken after growImage, whose resize may move the buffer.
    char* record = image_.data() + offset;
    const std::string name = FitField(entry.fileName, kFileNameWidth);
    const std::string size = FitField(entry.sizeText, kSizeTextWidth);
    const std::string stamp = FitField(entry.stampText, kStampTextWidth);
    std::memcpy(record, name.data(), kFileNameWidth);
    std::memcpy(record + kFileNameWidth, size.data(), kSizeTextWidth);
    std::memcpy(record + kFileNameWidth + kSizeTextWidth, stamp.data(), kStampTextWidth);
    if (dirtyEnd_ == dirtyBegin_) {
        dirtyBegin_ = offset;
        dirtyEnd_ = offset + kRecordLength;
    } else {
        // One range covers all changes: entries 2 and 5 make it 160 to 480, so records 3 and 4 are
        // written again too, from image_.
        dirtyBegin_ = std::min(dirtyBegin_, offset);
        dirtyEnd_ = std::max(dirtyEnd_, offset + kRecordLength);
    }
}

Status BaselineStore::CloseStore(bool sync) {
    if (fd_ < 0) return Status::Ok();
    const bool records = dirtyEnd_ > dirtyBegin_;
    // An unchanged count is not written again, so that only reading a file
    // (damaged or read-only ones included) never changes it. An empty file
    // gets its count, as a fresh store always does.
    const bool writeCount = records || countDirty_ || (fileSize_ < 2 && !damaged() && !readOnly_);

    // Only the whole-image write below carries these bytes to disk; in a file that already has
    // record 1, the dirty range starts at 80 or later and the stored header stays.
    if (!newHeader_.empty() && image_.size() >= static_cast<std::size_t>(kRecordLength)) {
        std::memcpy(image_.data() + kHeaderOffset, newHeader_.data(), std::min(newHeader_.size(), kHeaderBytes));
    }
    // Low byte first: 300 is stored as 2C 01.
    image_[0] = static_cast<char>(count_ & 0xFF);
    image_[1] = static_cast<char>((count_ >> 8) & 0xFF);
    bool ok = true;
    // Two entries put into an empty file go out as bytes 0 to 239 in one call.
    if (records && fileSize_ < kRecordLength) {
        // Record 1 is not on disk yet: one write lays down the whole image,
        // its unused bytes zero.
        ok = WriteRecordBytes(fd_, image_.data(), dirtyEnd_, 0);
    } else {
        if (records) ok = WriteRecordBytes(fd_, image_.data() + dirtyBegin_, dirtyEnd_ - dirtyBegin_, dirtyBegin_);
        // Written after the records, so a failed record write leaves the old count and no entry is
        // counted that was not written.
        if (ok && writeCount) ok = WriteRecordBytes(fd_, image_.data(), 2, 0);
    }
    if (ok && sync && !SyncRecordFile(fd_)) ok = false;
    // The close below may change errno, so the error of the write or sync is kept for the message.
    const int error = errno;
    const bool closed = CloseRecordFile(fd_);
    fd_ = -1;
    // Only N outlives the close: give the records' memory back.
    std::vector<char>(2, 0).swap(image_);
    dirtyBegin_ = dirtyEnd_ = 0;
    countDirty_ = false;
    if (!ok || !closed) {
        return Status::Failure("The baseline file " + path_ + " could not be written: " + Reason(ok ? errno : error) +
                               ".");
    }
    return Status::Ok();
}

// image_ and count_ stay, so ViewEntry works on with the file closed; a later CloseStore returns
// at once, since fd_ is -1.
Status BaselineStore::CloseKeepingRecords() {
    if (fd_ < 0) return Status::Ok();
    // Opened for reading: nothing to write, as CloseStore would find.
    const bool closed = CloseRecordFile(fd_);
    const int error = errno;
    fd_ = -1;
    if (!closed) {
        return Status::Failure("The baseline file " + path_ + " could not be written: " + Reason(error) + ".");
    }
    return Status::Ok();
}

}  // namespace kelvarin
