/*
 * Opens a program file by path, checks that it is a regular file with something in it, and hands
 * it to ReadVersionBlockFrom as a source of positioned reads. The descriptor's owner outlives the
 * source, which only borrows it.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/version_block.h"
#include "platform/version_source.h"

namespace kelvarin {

namespace {

class FileSource final : public VersionSource {
  public:
    FileSource(int fd, std::uint64_t size) : fd_(fd), size_(size) {}
    std::uint64_t size() const override { return size_; }
    // Fills the whole range or fails; after a failure part of `out` may already be overwritten.
    bool readAt(std::uint64_t offset, std::uint8_t* out, std::uint64_t count) const override {
        if (!contains(offset, count)) return false;
        while (count > 0) {
            // pread may return fewer bytes than asked, so the loop goes on from where it stopped.
            const ssize_t got = pread(fd_, out, count, static_cast<off_t>(offset));
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) return false;  // the file shrank under us, or cannot be read
            out += got;
            offset += static_cast<std::uint64_t>(got);
            count -= static_cast<std::uint64_t>(got);
        }
        return true;
    }

  private:
    int fd_;
    std::uint64_t size_;
};

class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) close(fd_);
    }
    // A copy would close the same descriptor twice.
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

}  // namespace

std::optional<std::vector<std::uint8_t>> ReadVersionBlock(const std::string& path) {
    // Non-blocking, so that a FIFO met on the way cannot stall the open.
    const FileDescriptor fd(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (fd.get() < 0) return std::nullopt;
    struct stat st {};
    // Asked of the open descriptor, not the path, so the file checked is the file read.
    if (fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) return std::nullopt;
    return ReadVersionBlockFrom(FileSource(fd.get(), static_cast<std::uint64_t>(st.st_size)));
}

}  // namespace kelvarin
