#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>

#include "common/display_locale.h"

namespace kelvarin {

// Renders file times with the stamp pattern, keeping the texts of recent
// times: a directory's files share few distinct times (a whole package is
// installed at once). A time renders to the same text however often it is
// asked for, so this changes no result, across DST changes included; keep
// one for one listing, so that a later change of the time zone is seen.
class StampCache {
  public:
    explicit StampCache(const DisplayLocale& locale) : locale_(locale) {}

    // The text stays in place as long as the cache does.
    const std::string& text(std::int64_t mtime);

  private:
    struct Slot {
        std::int64_t mtime = 0;
        const std::string* text = nullptr;
    };

    const DisplayLocale& locale_;
    std::array<Slot, 256> slots_{};
    std::deque<std::string> texts_;  // every text rendered; a deque never moves them
};

}  // namespace kelvarin
