/*
 * Holds one recorder for the whole program, empty until set, and hands it each noted step without
 * altering the step's result.
 */
#include "store/save_steps.h"

#include <utility>

namespace kelvarin {

namespace {

SaveStepRecorder& Recorder() {
    static SaveStepRecorder recorder;
    return recorder;
}

}  // namespace

void SetSaveStepRecorder(SaveStepRecorder recorder) { Recorder() = std::move(recorder); }

bool NoteSaveStep(SaveStep step, bool succeeded, unsigned flags) {
    if (Recorder()) Recorder()(step, succeeded, flags);
    return succeeded;
}

}  // namespace kelvarin
