/*
 * Builds the Properties dialog's control table at compile time from kPropertyRows, so captions and
 * row positions come from that one table. Each row yields a caption label and an empty value label
 * inside the white panel, and the OK button closes the list.
 */
#pragma once

#include <array>

#include "layouts/window_layout.h"
#include "listing/file_properties.h"

namespace kelvarin::layouts {

namespace detail {

inline constexpr Colour kPanelGrey = Rgb(0xE0, 0xE0, 0xE0);
inline constexpr Colour kDarkBlue = Rgb(0x00, 0x00, 0xC0);

// The white panel, its nine rows of a caption and a value label, then OK.
constexpr std::array<Control, 2 + 2 * kPropertyCount> Form4Controls() {
    // One panel, two labels a row and one button: nine rows make 2 + 18 = 20 controls. More rows
    // than kPropertyCount would index past the end and stop compilation; fewer would leave default
    // controls after the button.
    std::array<Control, 2 + 2 * kPropertyCount> controls{};
    std::size_t next = 0;
    controls[next++] = Place(ControlKind::Panel, "Picture1", {0, 0, 5175, 2235}).onBackground(Rgb(0xFF, 0xFF, 0xFF));
    for (const PropertyRow& row : kPropertyRows) {
        // The captions all share the name Label1, and the values lblValue, so the element number
        // from the row is what tells one from another. The panel sits at 0, 0, so row.top reads
        // the same from panel or window.
        controls[next++] = Place(ControlKind::Label, "Label1", {50, row.top, 1515, 195}, row.caption)
                               .element(row.captionLabel)
                               .coloured(kDarkBlue)
                               .onBackground(kPanelGrey)
                               .inside("Picture1");
        controls[next++] = Place(ControlKind::Label, "lblValue", {1680, row.top, 3400, 195})
                               .element(row.valueLabel)
                               .coloured(kDarkBlue)
                               .onBackground(kPanelGrey)
                               .inside("Picture1");
    }
    controls[next] = Place(ControlKind::Button, "Command1", {2040, 2520, 1095, 375}, "OK").flagged(kDefaultButton);
    return controls;
}

}  // namespace detail

inline constexpr std::array kForm4Controls = detail::Form4Controls();

// The Properties dialog, centred, modal, with its own icon.
inline constexpr Window kForm4{.name = "Form4",
                               .caption = "Properties",
                               .width = 5175,
                               .height = 3060,
                               .frame = Frame::FixedDialog,
                               .font = kWindowFont,
                               .controls = kForm4Controls,
                               .menus = {}};

}  // namespace kelvarin::layouts
