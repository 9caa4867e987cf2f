#pragma once

#include <cstddef>
#include <system_error>
#include <thread>
#include <vector>

namespace kelvarin {

// Runs part(0..parts-1) on as many threads, this one included. A thread that
// cannot be started leaves its part to this one, so every part runs whatever
// the system allows; all have finished when it returns.
template <typename Part>
void OnThreads(std::size_t parts, const Part& part) {
    std::vector<std::jthread> helpers;
    for (std::size_t i = 1; i < parts; ++i) {
        try {
            helpers.emplace_back(part, i);
        } catch (const std::system_error&) {
            part(i);
        }
    }
    part(0);
}

}  // namespace kelvarin
