#pragma once

#include <array>

#include "layouts/window_layout.h"

namespace kelvarin::layouts {

namespace detail {

inline constexpr Colour kRed = Rgb(0xFF, 0x00, 0x00);
inline constexpr Colour kAboutBlue = Rgb(0x00, 0x00, 0xFF);
inline constexpr Colour kBlack = Rgb(0x00, 0x00, 0x00);

}  // namespace detail

// Where the box opens: this far right of and below the main window's
// top-left corner, in twips.
inline constexpr int kAboutOffsetRight = 2150;
inline constexpr int kAboutOffsetDown = 2000;

// The distributor's lines are the project's own: no real firm or number.
inline constexpr std::array kForm6Controls{
    // The main window's icon on light grey, sized to its picture.
    Place(ControlKind::Picture, "Picture1", {240, 180, 480, 480}).onBackground(Rgb(0xC0, 0xC0, 0xC0)),
    FittedLabel("Label2", 840, 240, "Kelvarin\u2122  V1.0")
        .inFont(FontOf("Times New Roman", 18, true))
        .coloured(detail::kRed),
    FittedLabel("Label3", 960, 735, "Distributed Exclusively by").coloured(detail::kBlack),
    FittedLabel("Label9", 960, 960, "The Kelvarin Project")
        .inFont(FontOf("Times New Roman", 15.75, true))
        .coloured(detail::kAboutBlue),
    FittedLabel("Label4", 1000, 1320, "100 Example Lane, Suite 0").coloured(detail::kAboutBlue),
    FittedLabel("Label11", 1000, 1560, "Anytown, AN 00000").coloured(detail::kAboutBlue),
    // Centred across the width of the rule below.
    Place(ControlKind::Label, "Label12", {960, 1830, 3660, 255}, "(555) 010-0142")
        .inFont(kBold)
        .coloured(detail::kAboutBlue)
        .centred(),
    FittedLabel("Label5", 960, 2535, "Copyright \u00A9 2026 The Kelvarin Project").coloured(detail::kBlack),
    Place(ControlKind::Strip, "Label8", {960, 2835, 3660, 45}),
    // The two memory lines, written when the box is set up.
    Place(ControlKind::Label, "Label6", {960, 3015, 3855, 255}).coloured(detail::kAboutBlue),
    Place(ControlKind::Label, "Label7", {960, 3315, 3855, 255}).coloured(detail::kAboutBlue),
    Place(ControlKind::Button, "Command1", {3480, 3720, 1095, 375}, "OK").flagged(kDefaultButton),
};

// The About box, placed 2150 twips right of and 2000 below the main window's
// top-left corner (not centred), modal.
inline constexpr Window kForm6{.name = "Form6",
                               .caption = "About Kelvarin",
                               .width = 4815,
                               .height = 4290,
                               .frame = Frame::FixedDialog,
                               .font = kWindowFont,
                               .controls = kForm6Controls,
                               .menus = {}};

}  // namespace kelvarin::layouts
