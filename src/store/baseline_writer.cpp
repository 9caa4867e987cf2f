/*
 * Saves a baseline by filling a locked temporary file beside it and moving that file over `path`
 * only after a synced close. Refusals that need no writing come first, and a later failure removes
 * the temporary and returns a message ending in UnsavedNote. The lock held by `temp` spans the
 * whole sequence, which keeps a parallel save's clean-up off the file.
 */
#include "store/baseline_writer.h"

#include <exception>

#include "common/path_join.h"
#include "store/baseline_store.h"
#include "store/save_files.h"
#include "store/save_steps.h"

namespace kelvarin {

namespace {

Status Failed(const std::string& path, const std::string& reason) {
    return Status::Failure("The baseline file " + path + " could not be saved: " + reason + ". " + UnsavedNote(path));
}

Status ExistsAlready(const std::string& path) {
    return Status::Failure("The baseline file " + path + " exists already and was left as it is.");
}

}  // namespace

std::string UnsavedNote(const std::string& path) {
    return SomethingAt(path) ? "The previous baseline is unchanged." : "No baseline was made.";
}

Status WriteBaselineFile(const std::string& path, int count, const std::function<BaselineEntry(int)>& entryAt,
                         const std::string& header, SaveMode mode) {
    // Checked before the disk is touched; a count equal to kMaxEntries still passes.
    if (count > kMaxEntries) {
        return Status::Failure("The listing holds " + std::to_string(count) +
                               " files, more than the 32,767 a baseline file can hold. The baseline file " + path +
                               " was not saved.");
    }
    const SaveTarget target = InspectSaveTarget(path);
    // Tested before the refusal, so CreateNew on an occupied path reports that the file exists. A
    // file that appears later is caught by the move.
    if (mode == SaveMode::CreateNew && target.occupied) return ExistsAlready(path);
    if (!target.refusal.empty()) return Failed(path, target.refusal);
    const std::string directory = DirectoryOfPath(path);
    MakeSaveDirectories(directory);
    // Built in steps: GCC 12 warns falsely on "." + std::string here.
    std::string prefix(1, '.');
    prefix += NameOfPath(path);
    prefix += '.';
    RemoveStaleTemporaries(directory, prefix);
    LockedTemporary temp;  // the lock is released on every way out, after the move
    std::string reason;
    if (!CreateLockedTemporary(directory, prefix, temp, reason)) return Failed(path, reason);
    NoteSaveStep(SaveStep::CreateLockedTemporary, true);
    TakeOverAttributes(temp, target);

    BaselineStore store;
    store.setHeaderBytes(header);
    Status status = store.OpenStore(temp.path);
    if (status) {
        try {
            // Record 1 is the header's, so in a fresh store entry 0 goes to record 2. A count of 0
            // skips the loop and still replaces the baseline.
            for (int i = 0; i < count; ++i) store.PutEntry(store.count() + 2, entryAt(i));
        } catch (const std::exception& e) {
            store.CloseStore();
            RemoveTemporary(temp.path);
            return Failed(path, e.what());
        }
        // Written and synced before it may replace the old file.
        status = store.CloseStore(/*sync=*/true);
    }
    // Reached by a failed open as well as a failed close.
    if (!status) {
        RemoveTemporary(temp.path);
        return Failed(path, store.failureReason());
    }
    NoteSaveStep(SaveStep::CloseTemporary, true);
    const MoveOutcome move = MoveOverBaseline(temp.path, path, mode);
    if (!NoteSaveStep(SaveStep::Rename, move.moved, move.flags)) {
        RemoveTemporary(temp.path);
        if (move.existsAlready) return ExistsAlready(path);
        return Failed(path, move.reason);
    }
    // The move itself must reach the disk for the new baseline to last.
    bool tried = false;
    // A failed sync is noted but does not fail the save, as the new file is already in place.
    const bool synced = SyncSaveDirectory(directory, tried);
    if (tried) NoteSaveStep(SaveStep::SyncDirectory, synced);
    return Status::Ok();
}

}  // namespace kelvarin
