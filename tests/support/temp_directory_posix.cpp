/*
 * Gives tests a scratch directory that lives as long as its object, plus free functions that plant
 * files and links with a chosen size and time and read them back. The constructor makes the
 * directory and keeps its path for the destructor to remove. Setup failures end in Fail, which
 * throws with errno's text, while SizeAndTime answers false instead.
 */
#include "support/temp_directory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace kelvarin::testsupport {

namespace {

[[noreturn]] void Fail(const std::string& what, const std::string& path) {
    throw std::runtime_error(what + " " + path + ": " + std::strerror(errno));
}

}  // namespace

TempDirectory::TempDirectory() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/kelvarin-test-XXXXXX";
    // mkdtemp overwrites the six X's in the string itself, so pattern holds the real name only
    // after the call; with TMPDIR unset or empty that is /tmp/kelvarin-test- and six characters.
    if (mkdtemp(pattern.data()) == nullptr) Fail("cannot create", pattern);
    path_ = pattern;
}

TempDirectory::~TempDirectory() {
    std::error_code ignored;
    // Tests may leave read-only or odd entries; removal is best effort.
    std::filesystem::remove_all(path_, ignored);
}

void MakeFile(const std::string& path, std::int64_t size, std::int64_t mtime) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) Fail("cannot create", path);
    const bool sized = ftruncate(fd, static_cast<off_t>(size)) == 0;
    close(fd);
    if (!sized) Fail("cannot size", path);
    // The time goes last, since creating and sizing the file stamp it with the current time.
    SetModificationTime(path, mtime);
}

void MakeLink(const std::string& target, const std::string& path, std::int64_t mtime) {
    if (symlink(target.c_str(), path.c_str()) != 0) Fail("cannot make the link", path);
    const timespec times[2] = {{static_cast<time_t>(mtime), 0}, {static_cast<time_t>(mtime), 0}};
    // AT_SYMLINK_NOFOLLOW dates the link itself; without it the target would be dated, or the call
    // would fail if the target did not exist.
    if (utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0) Fail("cannot set the time of", path);
}

bool SizeAndTime(const std::string& path, std::uint64_t& size, std::int64_t& mtime) {
    struct stat st {};
    // lstat describes a link rather than its target, so the time set by MakeLink reads back here.
    // On failure size and mtime stay as they were.
    if (lstat(path.c_str(), &st) != 0) return false;
    size = static_cast<std::uint64_t>(st.st_size);
    mtime = st.st_mtime;
    return true;
}

void SetModificationTime(const std::string& path, std::int64_t mtime) {
    const timespec times[2] = {{static_cast<time_t>(mtime), 0}, {static_cast<time_t>(mtime), 0}};
    if (utimensat(AT_FDCWD, path.c_str(), times, 0) != 0) Fail("cannot set the time of", path);
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail("cannot read", path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) Fail("cannot write", path);
}

std::vector<std::string> DirectoryNames(const std::string& path) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path)) {
        names.push_back(entry.path().filename().string());
    }
    // The iteration order is unspecified, so sorting makes the result comparable.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace kelvarin::testsupport
