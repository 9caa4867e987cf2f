#pragma once

#include <exception>
#include <utility>

namespace kelvarin {

// The error policy of the start-up, the switch to System, the scan and the
// properties set-up: a step that fails is abandoned and the routine goes on
// with the next one. Nothing is logged and nothing is shown.
template <typename Step>
bool SkipOnFailure(Step&& step) noexcept {
    try {
        std::forward<Step>(step)();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace kelvarin
