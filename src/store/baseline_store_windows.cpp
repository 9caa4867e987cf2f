#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "common/text.h"
#include "platform/windows_text.h"
#include "store/baseline_store.h"

namespace kelvarin {

namespace {

std::string SystemReasonOf(int error) { return std::strerror(error); }

// The C runtime's descriptors over the wide-character path: names are UTF-8
// here, and the runtime's narrow calls would take them in the ANSI code page.
// Only one thread uses a store, so seeking then reading stands in for pread.

// Reads exactly `size` bytes at `offset`; false on an error or a short file.
bool ReadFully(int fd, char* data, std::size_t size, long long offset) {
    while (size > 0) {
        if (_lseeki64(fd, offset, SEEK_SET) != offset) return false;
        const int n = _read(fd, data, static_cast<unsigned>(std::min<std::size_t>(size, 1u << 30)));
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
        offset += n;
    }
    return true;
}

bool WriteFully(int fd, const char* data, std::size_t size, long long offset) {
    while (size > 0) {
        if (_lseeki64(fd, offset, SEEK_SET) != offset) return false;
        const int n = _write(fd, data, static_cast<unsigned>(std::min<std::size_t>(size, 1u << 30)));
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
        offset += n;
    }
    return true;
}

}  // namespace

BaselineStore::~BaselineStore() {
    if (fd_ >= 0) _close(fd_);
}

std::string BaselineStore::Reason(int error) {
    failureReason_ = SystemReasonOf(error);
    return failureReason_;
}

Status BaselineStore::OpenStore(const std::string& path) { return open(path, true); }

Status BaselineStore::OpenForReading(const std::string& path) { return open(path, false); }

Status BaselineStore::open(const std::string& path, bool forWriting) {
    if (fd_ >= 0) _close(fd_);
    fd_ = -1;
    path_ = path;
    count_ = 0;
    image_.assign(2, 0);
    dirtyBegin_ = dirtyEnd_ = 0;
    countDirty_ = false;
    damage_.clear();
    readOnly_ = !forWriting;

    const std::wstring wide = Widen(path);
    // Nothing is created or opened through a link (a reparse point): the
    // runtime's open would follow it.
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        failureReason_ = "it is a link";
        return Status::Failure("The baseline file " + path +
                               " is a link (a reparse point); nothing was read or created through it.");
    }
    if (forWriting) {
        // An existing file is opened as it is; a new one is created only
        // where nothing is.
        fd_ = _wopen(wide.c_str(), _O_RDWR | _O_BINARY | _O_NOINHERIT);
        if (fd_ < 0 && errno == ENOENT) {
            fd_ = _wopen(wide.c_str(), _O_RDWR | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
        }
        if (fd_ < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
            // A baseline we may not write can still be shown.
            fd_ = _wopen(wide.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
            readOnly_ = fd_ >= 0;
        }
    } else {
        fd_ = _wopen(wide.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    }
    if (fd_ < 0) {
        return Status::Failure("The baseline file " + path + " could not be opened: " + Reason(errno) + ".");
    }
    struct _stat64 st {};
    if (_fstat64(fd_, &st) != 0) {
        const int error = errno;
        _close(fd_);
        fd_ = -1;
        return Status::Failure("The baseline file " + path + " could not be read: " + Reason(error) + ".");
    }
    fileSize_ = st.st_size;
    if (fileSize_ == 0) return Status::Ok();
    if (fileSize_ == 1) {
        damage_ = "it is 1 byte long";
        return Status::Ok();
    }

    unsigned char countBytes[2] = {0, 0};
    if (!ReadFully(fd_, reinterpret_cast<char*>(countBytes), 2, 0)) {
        const int error = errno;
        _close(fd_);
        fd_ = -1;
        return Status::Failure("The baseline file " + path + " could not be read: " + Reason(error) + ".");
    }
    const int stored = static_cast<std::int16_t>(countBytes[0] | (countBytes[1] << 8));
    const std::int64_t complete =
        std::min<std::int64_t>(fileSize_ >= kRecordLength ? fileSize_ / kRecordLength - 1 : 0, kMaxEntries);
    if (stored < 0) {
        damage_ = "its entry count is negative (" + std::to_string(stored) + ")";
        count_ = static_cast<int>(complete);
    } else if (stored > complete) {
        damage_ = "its entry count " + std::to_string(stored) + " is larger than the " + std::to_string(complete) +
                  " complete entries it holds";
        count_ = static_cast<int>(complete);
    } else {
        count_ = stored;
    }

    if (count_ > 0) {
        image_.resize(static_cast<std::size_t>(count_ + 1) * kRecordLength);
        if (!ReadFully(fd_, image_.data(), image_.size(), 0)) {
            const int error = errno;
            _close(fd_);
            fd_ = -1;
            count_ = 0;
            return Status::Failure("The baseline file " + path + " could not be read: " + Reason(error) + ".");
        }
    }
    return Status::Ok();
}

BaselineEntry BaselineStore::GetEntry(int k) const {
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
        if (count_ >= kMaxEntries) throw std::length_error("a baseline holds at most 32767 entries");
        k = ++count_;
        countDirty_ = true;
    }
    const std::size_t offset = static_cast<std::size_t>(k) * kRecordLength;
    growImage(offset + kRecordLength);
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

    image_[0] = static_cast<char>(count_ & 0xFF);
    image_[1] = static_cast<char>((count_ >> 8) & 0xFF);
    bool ok = true;
    if (records && fileSize_ < kRecordLength) {
        // Record 1 is not on disk yet: one write lays down the whole image,
        // its unused bytes zero.
        ok = WriteFully(fd_, image_.data(), dirtyEnd_, 0);
    } else {
        if (records) ok = WriteFully(fd_, image_.data() + dirtyBegin_, dirtyEnd_ - dirtyBegin_, dirtyBegin_);
        if (ok && writeCount) ok = WriteFully(fd_, image_.data(), 2, 0);
    }
    // _commit is FlushFileBuffers on the descriptor's handle.
    if (ok && sync && _commit(fd_) != 0) ok = false;
    const int error = errno;
    const bool closed = _close(fd_) == 0;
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

Status BaselineStore::CloseKeepingRecords() {
    if (fd_ < 0) return Status::Ok();
    // Opened for reading: nothing to write, as CloseStore would find.
    const bool closed = _close(fd_) == 0;
    const int error = errno;
    fd_ = -1;
    if (!closed) {
        return Status::Failure("The baseline file " + path_ + " could not be written: " + Reason(error) + ".");
    }
    return Status::Ok();
}

}  // namespace kelvarin
