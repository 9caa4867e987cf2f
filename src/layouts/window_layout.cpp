/*
 * Looks a control up by name and index together, because controls may share a name; the first
 * match wins.
 */
#include "layouts/window_layout.h"

namespace kelvarin::layouts {

const Control* FindControl(const Window& window, std::string_view name, int index) {
    for (const Control& control : window.controls) {
        if (control.name == name && control.index == index) return &control;
    }
    return nullptr;
}

}  // namespace kelvarin::layouts
