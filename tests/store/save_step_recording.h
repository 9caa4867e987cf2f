#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "store/save_steps.h"

namespace kelvarin {

// Installs a recorder of the save's steps for its lifetime. Runs of writes
// are kept as one step, since how many calls the bytes take is not the point.
// `pause` runs inside the save, after the step it is given.
class SaveStepRecording {
  public:
    struct Step {
        SaveStep step;
        bool succeeded;
        unsigned flags;
        bool operator==(const Step&) const = default;
    };

    explicit SaveStepRecording(std::function<void(SaveStep)> pause = {}) : pause_(std::move(pause)) {
        SetSaveStepRecorder([this](SaveStep step, bool succeeded, unsigned flags) {
            if (step != SaveStep::Write || steps_.empty() || steps_.back().step != SaveStep::Write) {
                steps_.push_back({step, succeeded, flags});
            }
            if (pause_) pause_(step);
        });
    }
    ~SaveStepRecording() { SetSaveStepRecorder({}); }
    SaveStepRecording(const SaveStepRecording&) = delete;
    SaveStepRecording& operator=(const SaveStepRecording&) = delete;

    const std::vector<Step>& steps() const { return steps_; }

  private:
    std::function<void(SaveStep)> pause_;
    std::vector<Step> steps_;
};

}  // namespace kelvarin
