/*
 * Describes the small box shown while a scan runs: a strip, one line of text and no button, since
 * Controller::scan closes it itself after refreshing the summary, before any message or report
 * appears.
 */
#pragma once

#include <array>

#include "layouts/window_layout.h"

namespace kelvarin::layouts {

inline constexpr std::array kForm3Controls{
    Place(ControlKind::Strip, "Label2", {0, 0, 4215, 40}),
    FittedLabel("Label1", 1560, 320, "Scanning . . .").inFont(FontOf("Arial", 11.25, true, true)),
};

// The scanning indicator, centred, with the arrow pointer.
inline constexpr Window kForm3{.name = "Form3",
                               .caption = "Kelvarin",
                               .width = 4230,
                               .height = 870,
                               .frame = Frame::FixedDialog,
                               .font = kWindowFont,
                               .controls = kForm3Controls,
                               .menus = {}};

}  // namespace kelvarin::layouts
