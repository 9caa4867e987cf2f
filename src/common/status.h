#pragma once

#include <string>
#include <utility>

namespace kelvarin {

// What a core operation reports: success, or a message for the window (or the
// command line) to show once. The core itself never shows anything.
class Status {
  public:
    static Status Ok() { return Status(); }
    static Status Failure(std::string message) { return Status(std::move(message)); }

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    const std::string& message() const { return message_; }

  private:
    Status() = default;
    explicit Status(std::string message) : failed_(true), message_(std::move(message)) {}

    bool failed_ = false;
    std::string message_;
};

}  // namespace kelvarin
