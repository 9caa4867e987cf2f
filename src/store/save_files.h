#pragma once

#include <cstdint>
#include <string>

#include "store/baseline_writer.h"

namespace kelvarin {

// The file calls of a baseline save, one implementation per platform; the
// sequence that makes a save last is shared above them (baseline_writer.cpp).
// A reason is the system's text for the error.

// What is at the baseline's path before a save.
struct SaveTarget {
    // Something a save that creates only where nothing is must not replace.
    bool occupied = false;
    // Non-empty: the file there must not be replaced, for this reason.
    std::string refusal;
    // A plain file the new one replaces: its permission bits and group
    // carry over where the platform has them.
    bool replacing = false;
    std::uint32_t permissions = 0;
    std::int64_t group = -1;
};
SaveTarget InspectSaveTarget(const std::string& path);

// Anything at all is at `path`, a link included.
bool SomethingAt(const std::string& path);

// Makes `directory` and any missing parents. An error is left for the
// temporary file's creation to report.
void MakeSaveDirectories(const std::string& directory);

// Every save holds a lock on its temporary file until it has moved it over
// the baseline, so a temporary file of ours whose lock can be taken belongs
// to no running save: one that was killed. Those of `prefix` in `directory`
// are removed; a locked one is left alone.
void RemoveStaleTemporaries(const std::string& directory, const std::string& prefix);

// A temporary file of a fresh name (`prefix` and a suffix of its own) in
// `directory`, locked until this is destroyed.
class LockedTemporary {
  public:
    LockedTemporary() = default;
    ~LockedTemporary();
    LockedTemporary(const LockedTemporary&) = delete;
    LockedTemporary& operator=(const LockedTemporary&) = delete;

    std::string path;
    std::intptr_t lock = -1;  // the descriptor or handle that holds the lock
};
bool CreateLockedTemporary(const std::string& directory, const std::string& prefix, LockedTemporary& temp,
                           std::string& reason);
// Gives the temporary file what it takes over from the file it replaces
// (see SaveTarget), or a new baseline's permissions.
void TakeOverAttributes(const LockedTemporary& temp, const SaveTarget& target);

void RemoveTemporary(const std::string& temp);

// Moves `temp` over `path` (Replace) or only where nothing is (CreateNew),
// in one step. `flags` are those the move was given, for the step's record.
struct MoveOutcome {
    bool moved = false;
    bool existsAlready = false;  // failed because something is at `path`
    std::string reason;
    unsigned flags = 0;
};
MoveOutcome MoveOverBaseline(const std::string& temp, const std::string& path, SaveMode mode);

// Makes the move reach the disk where the move itself is not written
// through: false when that sync failed, true when it succeeded or was not
// needed; `tried` tells whether it was taken.
bool SyncSaveDirectory(const std::string& directory, bool& tried);

}  // namespace kelvarin
