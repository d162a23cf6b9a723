#pragma once

#include "presentation/Picture.h"

namespace orvak {

// The sponsor pictures of the closing sequence. The crew portrait among
// them is the title's starship, kShipPicture, and has no table of its own.

// The antacid bottle: body and neck as one outline, the label, the cap on
// the neck, and the five block letters on the label. The letters' right
// edges are given in half pixels and 331.6: they round half to even, onto
// columns 264, 290, 314, 340 and 364, and the stem of the fourth onto 332.
// clang-format off
inline constexpr DrawStep kAntacidPicture[] = {
    // Body and neck, x 200 to 400 and y 55 to 125 with the neck x 275 to 325
    // rising to y 40, drawn round from the bottom left corner.
    {.op = DrawOp::Line,         .from = {200, 125},   .to = {400, 125}},    // bottom
    {.op = DrawOp::LineFromLast,                       .to = {400, 55}},     // right side
    {.op = DrawOp::LineFromLast,                       .to = {325, 55}},     // right shoulder
    {.op = DrawOp::LineFromLast,                       .to = {325, 40}},     // neck: right side
    {.op = DrawOp::LineFromLast,                       .to = {275, 40}},     // neck: top
    {.op = DrawOp::LineFromLast,                       .to = {275, 55}},     // neck: left side
    {.op = DrawOp::LineFromLast,                       .to = {200, 55}},     // left shoulder
    {.op = DrawOp::LineFromLast,                       .to = {200, 125}},    // left side
    {.op = DrawOp::Box,          .from = {225, 60},    .to = {375, 100}},    // the label
    // First letter: the stem drawn up, back down to its middle, then the
    // bowl round to the top of the stem.
    {.op = DrawOp::Line,         .from = {250, 90},    .to = {250, 70}},     // stem
    {.op = DrawOp::LineFromLast,                       .to = {250, 80}},     // back down the stem
    {.op = DrawOp::LineFromLast,                       .to = {264.5, 80}},   // bowl: lower bar
    {.op = DrawOp::LineFromLast,                       .to = {264.5, 70}},   // bowl: right side
    {.op = DrawOp::LineFromLast,                       .to = {250, 70}},     // bowl: top
    {.op = DrawOp::Box,          .from = {250, 30},    .to = {350, 40}},     // the cap, resting on the neck's top
    // Second letter: stem and three bars.
    {.op = DrawOp::Line,         .from = {275, 70},    .to = {275, 90}},     // stem
    {.op = DrawOp::LineFromLast,                       .to = {289.5, 90}},   // bottom bar
    {.op = DrawOp::Line,         .from = {289.5, 80},  .to = {275, 80}},     // middle bar
    {.op = DrawOp::Line,         .from = {289.5, 70},  .to = {275, 70}},     // top bar
    // Third letter: stem and a box for the bowl.
    {.op = DrawOp::Line,         .from = {300, 90},    .to = {300, 70}},     // stem
    {.op = DrawOp::Box,          .from = {300, 70},    .to = {314.5, 80}},   // bowl
    // Fourth letter: top bar and stem.
    {.op = DrawOp::Line,         .from = {325, 70},    .to = {339.5, 70}},   // top bar
    {.op = DrawOp::Line,         .from = {331.6, 70},  .to = {331.6, 90}},   // stem
    {.op = DrawOp::Box,          .from = {350, 70},    .to = {364.5, 90}},   // fifth letter: a closed box
};
// clang-format on

// The talking menu robot: one box for head and body, the mouth slot, legs,
// feet and two round eyes. The eyes have radius 5, which the aspect makes
// 2 pixels high: each is 11 pixels wide and 5 high.
// clang-format off
inline constexpr DrawStep kMenuRobotPicture[] = {
    {.op = DrawOp::Box,    .from = {150, 35},  .to = {275, 110}},  // head and body
    {.op = DrawOp::Box,    .from = {175, 70},  .to = {250, 75}},   // the mouth, a thin slot
    {.op = DrawOp::Box,    .from = {175, 110}, .to = {150, 130}},  // left leg, larger x first
    {.op = DrawOp::Box,    .from = {250, 110}, .to = {275, 130}},  // right leg
    {.op = DrawOp::Box,    .from = {100, 130}, .to = {175, 145}},  // left foot, out to the left
    {.op = DrawOp::Box,    .from = {250, 130}, .to = {325, 145}},  // right foot, out to the right
    {.op = DrawOp::Circle, .from = {180, 50},  .radius = 5},       // left eye
    {.op = DrawOp::Circle, .from = {245, 50},  .radius = 5},       // right eye
};
// clang-format on

// The zoo's signboard with ZOO on it: the two O's as boxes, the Z as one
// stroke from its top left corner.
// clang-format off
inline constexpr DrawStep kZooPicture[] = {
    {.op = DrawOp::Box,          .from = {100, 50},  .to = {450, 70}},  // the signboard
    {.op = DrawOp::Box,          .from = {250, 55},  .to = {300, 65}},  // the first O
    {.op = DrawOp::Box,          .from = {350, 55},  .to = {400, 65}},  // the second O
    {.op = DrawOp::Line,         .from = {150, 55},  .to = {200, 55}},  // Z: top stroke
    {.op = DrawOp::LineFromLast,                     .to = {150, 65}},  // Z: diagonal
    {.op = DrawOp::LineFromLast,                     .to = {200, 65}},  // Z: bottom stroke
};
// clang-format on

}  // namespace orvak
