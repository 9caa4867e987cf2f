/*
 * Makes a uniquely named directory, fills it on request with files of a chosen size and time, and
 * deletes it all on destruction.
 */
#include "support/scratch_directory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace kelvarin::testing {

ScratchDirectory::ScratchDirectory() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp != nullptr && *tmp != 0 ? tmp : "/tmp") + "/kelvarin-XXXXXX";
    // mkdtemp overwrites the X's in place, so it gets a writable, null-terminated copy.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back(0);
    if (mkdtemp(buffer.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = buffer.data();
}

ScratchDirectory::~ScratchDirectory() {
    std::error_code ignored;
    // The error_code overload reports a failed removal in ignored instead of throwing from the
    // destructor.
    std::filesystem::remove_all(path_, ignored);
}

std::string ScratchDirectory::makeFile(const std::string& name, std::int64_t size, std::int64_t mtime) const {
    const std::string path = file(name);
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw std::runtime_error("cannot create " + path);
    // Extends the empty file without writing data; the bytes read back as zeros.
    const bool sized = ftruncate(fd, static_cast<off_t>(size)) == 0;
    const timespec times[2] = {{static_cast<time_t>(mtime), 0}, {static_cast<time_t>(mtime), 0}};
    const bool timed = futimens(fd, times) == 0;
    close(fd);
    // Checked after close, so the descriptor is released before the throw.
    if (!sized || !timed) throw std::runtime_error("cannot size or date " + path);
    return path;
}

}  // namespace kelvarin::testing
