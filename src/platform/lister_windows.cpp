#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <thread>

#include "common/path_join.h"
#include "common/text.h"
#include "platform/file_time_windows.h"
#include "platform/lister.h"
#include "platform/name_case.h"
#include "platform/windows_text.h"

namespace kelvarin {

namespace {

class FindHandle {
  public:
    explicit FindHandle(HANDLE handle) : handle_(handle) {}
    ~FindHandle() {
        if (handle_ != INVALID_HANDLE_VALUE) FindClose(handle_);
    }
    FindHandle(const FindHandle&) = delete;
    FindHandle& operator=(const FindHandle&) = delete;
    HANDLE get() const { return handle_; }

  private:
    HANDLE handle_;
};

ListedFile FromFindData(const WIN32_FIND_DATAW& data) {
    ListedFile file;
    const std::wstring_view wide(data.cFileName);
    // The name as the baseline stores it; the real one opens the file even
    // when the code page cannot spell it.
    file.realName = AnsiOf(wide);
    const std::string utf8 = Utf8Of(wide);
    if (utf8 != file.realName) file.setOpenName(utf8);
    file.name = file.realName;
    LowerNameInPlace(file.name);
    file.size = static_cast<std::int64_t>((static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow);
    file.mtime = SecondsSinceEpoch(data.ftLastWriteTime);
    file.measured = true;
    return file;
}

// The find data leave nothing to fail, so a test's fault stands for what a
// per-file measurement would have met. Whether the file is still listed.
bool ListedAfterFault(const Lister::MeasureFault& fault, ListedFile& file) {
    if (!fault) return true;
    const int injected = fault(file.realName);
    if (injected == ENOENT) return false;
    if (injected != 0) {
        file.measured = false;
        file.size = 0;
        file.mtime = 0;
        file.setFailure(std::strerror(injected));
    }
    return true;
}

}  // namespace

Status Lister::setPath(const std::string& directory, Order order) {
    path_ = directory;
    byName_ = order == Order::ByName;
    statCalls_ = 0;
    storage_.clear();
    files_.clear();
    answers_.clear();
    totals_ = {};
    // The caller's work, beside the listing (nothing here measures one file
    // at a time for it to join); it ends before this returns.
    std::jthread beside;
    if (beside_) {
        try {
            beside = std::jthread(beside_);
        } catch (const std::system_error&) {
            beside_();
        }
    }

    // The find data carry each entry's size and time: one pass over the
    // directory and no call per file. Reparse points (links, junctions) are
    // listed as themselves, with the figures the directory gives them.
    const std::wstring pattern = Widen(JoinPath(directory.empty() ? "." : directory, "*"));
    WIN32_FIND_DATAW data{};
    const FindHandle find(FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr,
                                           FIND_FIRST_EX_LARGE_FETCH));
    if (find.get() == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        // An empty directory has no entries at all only at a drive's root.
        if (error == ERROR_FILE_NOT_FOUND) return Status::Ok();
        return Status::Failure("Cannot read the directory " + directory + ": " + SystemMessage(error));
    }
    std::vector<ListedFile> found;
    Totals totals;
    std::size_t read = 0;
    do {
        if (readFault_) {
            if (const int injected = readFault_(read)) {
                return Status::Failure("Cannot read the directory " + directory + ": " + std::strerror(injected));
            }
        }
        ++read;
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        ListedFile file = FromFindData(data);
        if (!ListedAfterFault(fault_, file)) continue;
        totals.add(file);
        found.push_back(std::move(file));
    } while (FindNextFileW(find.get(), &data));
    const DWORD error = GetLastError();
    if (error != ERROR_NO_MORE_FILES) {
        return Status::Failure("Cannot read the directory " + directory + ": " + SystemMessage(error));
    }
    storage_.push_back(std::move(found));
    totals_ = totals;
    for (const ListedFile& file : storage_.back()) files_.push_back(&file);
    if (byName_) {
        std::sort(files_.begin(), files_.end(),
                  [](const ListedFile* a, const ListedFile* b) { return ListedBefore(*a, *b); });
    }
    // Nothing is measured one by one here, so nothing was looked up.
    answers_.assign(files_.size(), FileAnswer{});
    return Status::Ok();
}

}  // namespace kelvarin
