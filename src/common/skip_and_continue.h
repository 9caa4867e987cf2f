#pragma once

#include <stdexcept>
#include <utility>

namespace kelvarin {

// The failures the skip-and-continue policy exists for: a step on something
// that is not there (a grid row or column that does not exist). A system
// call that fails on one file is no exception at all: its caller gets the
// reason and records the file as unmeasured.
class StepFailure : public std::out_of_range {
  public:
    using std::out_of_range::out_of_range;
};

// The error policy of the start-up, the switch to System, the scan and the
// properties set-up: a step that fails is abandoned and the routine goes on
// with the next one. Nothing is logged and nothing is shown. Anything else
// thrown (a bug, memory exhausted) is no step to skip: it leaves the routine,
// which fails as a whole, rather than a partial result passing for a whole.
template <typename Step>
bool SkipOnFailure(Step&& step) {
    try {
        std::forward<Step>(step)();
        return true;
    } catch (const StepFailure&) {
        return false;
    }
}

}  // namespace kelvarin
