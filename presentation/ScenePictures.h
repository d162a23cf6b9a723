#pragma once

#include <cstdint>

#include "platform/Services.h"
#include "presentation/Picture.h"

namespace orvak {

// The console that the captain reads at the red alert. Ten of its boxes
// have two corners on one row or one column: each draws a single straight
// line, lying on an edge of one of the five full rectangles.
// clang-format off
inline constexpr DrawStep kConsolePicture[] = {
    {.op = DrawOp::Box,          .from = {80, 20},   .to = {480, 20}},   // the line y = 20
    {.op = DrawOp::Box,          .from = {80, 180},  .to = {480, 180}},  // the line y = 180
    {.op = DrawOp::Box,          .from = {480, 180}, .to = {80, 20}},    // outline, x 80-480, y 20-180
    {.op = DrawOp::Box,          .from = {100, 50},  .to = {100, 150}},  // the line x = 100
    {.op = DrawOp::Box,          .from = {200, 50},  .to = {200, 150}},  // the line x = 200
    {.op = DrawOp::Box,          .from = {100, 50},  .to = {200, 150}},  // left panel, x 100-200, y 50-150
    {.op = DrawOp::Box,          .from = {400, 70},  .to = {450, 70}},   // the line y = 70
    {.op = DrawOp::Box,          .from = {150, 175}, .to = {450, 175}},  // the line y = 175
    {.op = DrawOp::Box,          .from = {150, 165}, .to = {450, 165}},  // the line y = 165
    {.op = DrawOp::Box,          .from = {450, 165}, .to = {150, 175}},  // bottom strip, x 150-450, y 165-175
    {.op = DrawOp::Box,          .from = {400, 150}, .to = {450, 150}},  // the line y = 150
    {.op = DrawOp::Box,          .from = {450, 150}, .to = {400, 70}},   // right panel, x 400-450, y 70-150
    {.op = DrawOp::Line,         .from = {300, 90},  .to = {350, 90}},   // diamond: horizontal diagonal
    {.op = DrawOp::LineFromLast,                     .to = {325, 70}},   // diamond: upper right side
    {.op = DrawOp::LineFromLast,                     .to = {300, 90}},   // diamond: upper left side
    {.op = DrawOp::LineFromLast,                     .to = {325, 110}},  // diamond: lower left side
    {.op = DrawOp::LineFromLast,                     .to = {350, 90}},   // diamond: lower right side
    {.op = DrawOp::Box,          .from = {250, 50},  .to = {450, 50}},   // the line y = 50
    {.op = DrawOp::Box,          .from = {250, 65},  .to = {450, 50}},   // bar, x 250-450, y 50-65
    {.op = DrawOp::Box,          .from = {250, 65},  .to = {450, 65}},   // the line y = 65
    {.op = DrawOp::Line,         .from = {250, 55},  .to = {450, 55}},   // bar: first inner line
    {.op = DrawOp::Line,         .from = {250, 60},  .to = {450, 60}},   // bar: second inner line
};
// clang-format on

// The corridor of the armory deck: its far wall seen straight on, open at
// the bottom, the floor edges running out from its lower corners, and a
// small sign above it split by a divider. Symmetric about x = 300, not
// about the middle of the screen.
// clang-format off
inline constexpr DrawStep kCorridorPicture[] = {
    {.op = DrawOp::Line,         .from = {0, 165},   .to = {200, 125}},  // left floor edge
    {.op = DrawOp::LineFromLast,                     .to = {200, 60}},   // far wall: left side
    {.op = DrawOp::LineFromLast,                     .to = {400, 60}},   // far wall: top
    {.op = DrawOp::LineFromLast,                     .to = {400, 125}},  // far wall: right side
    {.op = DrawOp::LineFromLast,                     .to = {600, 165}},  // right floor edge
    {.op = DrawOp::Line,         .from = {275, 30},  .to = {275, 15}},   // sign: left side
    {.op = DrawOp::LineFromLast,                     .to = {325, 15}},   // sign: top
    {.op = DrawOp::LineFromLast,                     .to = {325, 30}},   // sign: right side
    {.op = DrawOp::LineFromLast,                     .to = {325, 30}},   // zero length: the one pixel (325, 30)
    {.op = DrawOp::LineFromLast,                     .to = {300, 30}},   // sign: bottom, right half
    {.op = DrawOp::LineFromLast,                     .to = {300, 15}},   // divider, upwards
    {.op = DrawOp::LineFromLast,                     .to = {300, 30}},   // divider again, downwards
    {.op = DrawOp::LineFromLast,                     .to = {275, 30}},   // sign: bottom, left half
};
// clang-format on

// Clears the page, shows `picture` alone on the graphics screen for the
// fixed pause and returns to the text mode (an empty page in light grey); the
// scene sets its narration colour afterwards.
void PictureInterlude(const Services& services, Picture picture);

// The framed screen with the private message and the sector question. Stays
// in the graphics mode and leaves the cursor on text row 8, column 14, where
// the scene's read prints its "? " inside the frame.
void MessageScreenPicture(const Services& services);

// The pictures a story scene can open with.
enum class ScenePicture : std::uint8_t { Console, Corridor, MessageScreen };

// The story's picture step: the console and the corridor through the
// interlude, the message screen on its own.
void showScenePicture(const Services& services, ScenePicture picture);

}  // namespace orvak
