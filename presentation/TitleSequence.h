#pragma once

#include <string_view>

#include "platform/Services.h"
#include "presentation/Picture.h"

namespace orvak {

// The title lines, at the top left of the graphics page. The five leading
// blanks set the title off to column 6 above the subtitle.
inline constexpr std::string_view kTitleLine = "     ORVAK 9";
inline constexpr std::string_view kSubtitleLine = "DUSK OVER KALDOR";

// The siren under the empty title screen: every rising tone lasts 0.7 clock
// ticks and every falling one 0.9, 48 tones and about 2.07 s in all.
inline constexpr SweepTicks kTitleSweep = {.up = 0.7f, .down = 0.9f};

// The starship over the curve of a planet. Drawn by the title and again by
// the crew portrait of the closing pages, so it sets every point it
// continues from itself. The hull's side corners lie on y = 37.5, which
// lands on pixel row 38 (halves round to even). The planet is two circles
// far below the bitmap, wider than it: only their tops show, as arcs whose
// top pixels are on rows 166 (radius 800) and 161 (radius 810).
// clang-format off
inline constexpr DrawStep kShipPicture[] = {
    // Upper rectangle, x 5 to 200, y 20 to 40: the topmost row drawn is 20,
    // clear of the two title rows (pixel rows 0 to 15).
    {.op = DrawOp::Line,         .from = {5, 20},     .to = {200, 20}},
    {.op = DrawOp::LineFromLast,                      .to = {200, 40}},
    {.op = DrawOp::LineFromLast,                      .to = {5, 40}},
    {.op = DrawOp::LineFromLast,                      .to = {5, 20}},
    // The two parallel struts down to the lower rectangle.
    {.op = DrawOp::Line,         .from = {100, 40},   .to = {125, 50}},
    {.op = DrawOp::Line,         .from = {125, 40},   .to = {150, 50}},
    // Lower rectangle, x 75 to 375, y 50 to 70.
    {.op = DrawOp::Line,         .from = {75, 50},    .to = {375, 50}},
    {.op = DrawOp::LineFromLast,                      .to = {375, 70}},
    {.op = DrawOp::LineFromLast,                      .to = {75, 70}},
    {.op = DrawOp::LineFromLast,                      .to = {75, 50}},
    // The six-sided hull; its bottom from x 375 to 325 is the lower
    // rectangle's top edge.
    {.op = DrawOp::Line,         .from = {325, 50},   .to = {275, 37.5}},
    {.op = DrawOp::LineFromLast,                      .to = {325, 25}},
    {.op = DrawOp::LineFromLast,                      .to = {525, 25}},
    {.op = DrawOp::LineFromLast,                      .to = {575, 37.5}},
    {.op = DrawOp::LineFromLast,                      .to = {525, 50}},
    {.op = DrawOp::LineFromLast,                      .to = {375, 50}},
    // The planet's horizon, lower arc then upper arc.
    {.op = DrawOp::Circle,       .from = {300, 500},  .radius = 800},
    {.op = DrawOp::Circle,       .from = {300, 500},  .radius = 810},
};
// clang-format on

inline constexpr std::string_view kTitleCaption[] = {kTitleLine, kSubtitleLine};

// The program's first screen operation is the switch to the graphics mode:
// nothing is cleared or coloured before it, the switch itself leaves the
// empty bitmap. The title and the starship appear with the siren's last
// tone.
inline constexpr PictureFrame kTitleFrame = {
    .description = "A STARSHIP ABOVE THE CURVE OF A PLANET",
    .clearsFirst = false,
    .sweep = kTitleSweep,
    .caption = kTitleCaption,
    .drawing = kShipPicture,
};

// The first thing a run does: the siren on an empty graphics screen, the
// title lines and the starship, the pause, and back to the text mode (an
// empty page in light grey) for the opening pages.
void titleSequence(const Services& services);

}  // namespace orvak
