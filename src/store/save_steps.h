#pragma once

#include <functional>

namespace kelvarin {

// The steps by which a save makes its new baseline last, in the order it
// takes them: the locked temporary file, its bytes, their sync, its closing
// (from then on only its lock keeps another save's clean-up from taking it
// for a leftover), the rename over the baseline, and (where the rename is not
// written through) the sync of the directory that holds it.
enum class SaveStep { CreateLockedTemporary, Write, SyncFile, CloseTemporary, Rename, SyncDirectory };

// Sees each step's system call as it returns, with its success and the flags
// it was given (the move's flags on Windows, else 0). Null but in tests; a
// recorder may pause the save by doing other work before it returns.
using SaveStepRecorder = std::function<void(SaveStep step, bool succeeded, unsigned flags)>;
void SetSaveStepRecorder(SaveStepRecorder recorder);

// Tells the recorder of the step and returns `succeeded`, so that the call
// and its record are one expression.
bool NoteSaveStep(SaveStep step, bool succeeded, unsigned flags = 0);

}  // namespace kelvarin
