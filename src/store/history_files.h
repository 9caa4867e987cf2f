#pragma once

#include <string>
#include <vector>

namespace kelvarin {

// The file calls of the baseline history, one implementation per platform.
// Each returns false with the system's reason on failure.

// A plain file is at `path` (not a link, directory or device): what a
// generation can be made of.
bool IsPlainFile(const std::string& path);

// Makes `directory` when it is not there (its parent must be).
bool MakeHistoryDirectory(const std::string& directory, std::string& reason);
// Gives the file at `from` a second name `to` (which must not exist) without
// touching `from`: a hard link where the file system has them, else a copy
// with the same modification time. Either way `to` and its directory entry
// have reached the disk when it returns.
bool KeepFileAs(const std::string& from, const std::string& to, std::string& reason);
// Renames `from` over `to` in one step; the rename has reached the disk when
// it returns.
bool ReplaceFileWith(const std::string& from, const std::string& to, std::string& reason);
bool RemoveKeptFile(const std::string& path, std::string& reason);
// The names of the plain files in `directory`; none when it is not there.
std::vector<std::string> PlainFileNamesIn(const std::string& directory);

}  // namespace kelvarin
