/*
 * Opens a program file by its UTF-8 path, accepts it only if it is a disk file with something in
 * it, and lets ReadVersionBlockFrom read it through positioned reads. The handle's owner stays
 * alive for the whole call, since the source only borrows the handle.
 */
#include <windows.h>

#include <algorithm>

#include "platform/version_block.h"
#include "platform/version_source.h"
#include "platform/windows_text.h"

namespace kelvarin {

namespace {

class FileSource final : public VersionSource {
  public:
    FileSource(HANDLE file, std::uint64_t size) : file_(file), size_(size) {}
    std::uint64_t size() const override { return size_; }
    bool readAt(std::uint64_t offset, std::uint8_t* out, std::uint64_t count) const override {
        if (!contains(offset, count)) return false;
        while (count > 0) {
            // The position goes with each read, split into two 32-bit halves: offset 0x100000010
            // gives Offset 0x10 and OffsetHigh 1.
            OVERLAPPED at{};
            at.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
            at.OffsetHigh = static_cast<DWORD>(offset >> 32);
            // ReadFile takes a 32-bit count, so a larger range is read in pieces of at most 1 GiB.
            const DWORD want = static_cast<DWORD>(std::min<std::uint64_t>(count, 1u << 30));
            DWORD got = 0;
            // A successful read of 0 bytes means the end of the file; without this test the loop
            // would never finish.
            if (!ReadFile(file_, out, want, &got, &at) || got == 0) return false;
            out += got;
            offset += got;
            count -= got;
        }
        return true;
    }

  private:
    HANDLE file_;
    std::uint64_t size_;
};

class FileHandle {
  public:
    explicit FileHandle(HANDLE handle) : handle_(handle) {}
    ~FileHandle() {
        // CreateFileW reports failure with INVALID_HANDLE_VALUE, not with null.
        if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    HANDLE get() const { return handle_; }

  private:
    HANDLE handle_;
};

}  // namespace

std::optional<std::vector<std::uint8_t>> ReadVersionBlock(const std::string& path) {
    // Others may go on reading, writing or even deleting the file meanwhile.
    const FileHandle file(CreateFileW(Widen(path).c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE) return std::nullopt;
    if (GetFileType(file.get()) != FILE_TYPE_DISK) return std::nullopt;
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size) || size.QuadPart <= 0) return std::nullopt;
    return ReadVersionBlockFrom(FileSource(file.get(), static_cast<std::uint64_t>(size.QuadPart)));
}

}  // namespace kelvarin
