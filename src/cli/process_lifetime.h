#pragma once

#include <memory>
#include <utility>
#include <vector>

namespace kelvarin::cli {

// Makes an object that is never destroyed: the tool ends right after its one
// command, and freeing a listing of tens of thousands of cells one string at
// a time costs more than the comparison did. The system takes the memory back
// at once when the process exits.
template <typename T, typename... Args>
T& ForProcessLifetime(Args&&... args) {
#ifdef KELVARIN_SANITIZED
    // Freed at exit instead, so that LeakSanitizer reports only real leaks.
    static std::vector<std::unique_ptr<T>> owned;
    return *owned.emplace_back(std::make_unique<T>(std::forward<Args>(args)...));
#else
    return *new T(std::forward<Args>(args)...);
#endif
}

}  // namespace kelvarin::cli
