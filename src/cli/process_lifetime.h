#pragma once

#include <utility>

namespace kelvarin::cli {

// Makes an object that is never destroyed: the tool ends right after its one
// command, and freeing a listing of tens of thousands of cells one string at
// a time costs more than the comparison did. The system takes the memory back
// at once when the process exits.
template <typename T, typename... Args>
T& ForProcessLifetime(Args&&... args) {
    return *new T(std::forward<Args>(args)...);
}

}  // namespace kelvarin::cli
