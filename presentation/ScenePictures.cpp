#include "presentation/ScenePictures.h"

#include <string_view>

namespace orvak {
namespace {

// The console that the captain reads at the red alert. Ten of its boxes
// have two corners on one row or one column: each draws a single straight
// line, lying on an edge of one of the five full rectangles.
// clang-format off
constexpr DrawStep kConsolePicture[] = {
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
constexpr DrawStep kCorridorPicture[] = {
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

// The frame of the message screen, x 50 to 550 and y 10 to 190: from text
// row 2 to row 24 and from column 7 to column 69.
// clang-format off
constexpr DrawStep kMessageFrame[] = {
    {.op = DrawOp::Line,         .from = {50, 10},  .to = {550, 10}},   // top
    {.op = DrawOp::LineFromLast,                    .to = {550, 190}},  // right side
    {.op = DrawOp::LineFromLast,                    .to = {50, 190}},   // bottom
    {.op = DrawOp::LineFromLast,                    .to = {50, 10}},    // left side
};
// clang-format on

// Each message line starts with eight blanks, so the words begin in column
// 9, right of the frame's left edge in column 7; both end by column 68, left
// of the cell of its right edge. The blanks replace their whole cells, so
// the left edge shows a gap on each printed row (4, 6 and 8).
constexpr std::string_view kMessageIndent = "        ";
constexpr std::string_view kMessageLineOne =
    "        THIS IS A PRIVATE MESSAGE FOR CAPT. KESTLE OF THE";
constexpr std::string_view kMessageLineTwo =
    "        K.S.S. WANDERLUST. WHAT IS YOUR SECTOR?";
// Thirteen blanks put the read's "? " in columns 14 and 15 of row 8.
constexpr std::string_view kAnswerIndent = "             ";

static_assert(kMessageIndent.size() == 8);
static_assert(kMessageLineOne.starts_with(kMessageIndent) &&
              kMessageLineOne.size() == 57);
static_assert(kMessageLineTwo.starts_with(kMessageIndent) &&
              kMessageLineTwo.ends_with("WHAT IS YOUR SECTOR?") &&
              kMessageLineTwo.size() == 47);
static_assert(kAnswerIndent.size() == 13);

constexpr std::string_view kMessageScreenDescription =
    "A FRAMED MESSAGE ON THE MAIN SCREEN";

constexpr PictureFrame kConsoleFrame = {
    .description =
        "THE MAIN CONSOLE: TWO PANELS, A STRIPED BAR AND A DIAMOND LIGHT",
    .drawing = kConsolePicture,
};
constexpr PictureFrame kCorridorFrame = {
    .description = "A CORRIDOR LEADING TO A FAR WALL WITH A SIGN ABOVE IT",
    .drawing = kCorridorPicture,
};

// The frame a picture is shown in; none for the message screen, which stays
// up for the read.
const PictureFrame* frameOf(ScenePicture picture) {
  switch (picture) {
    case ScenePicture::Console:
      return &kConsoleFrame;
    case ScenePicture::Corridor:
      return &kCorridorFrame;
    case ScenePicture::MessageScreen:
      return nullptr;
  }
  return nullptr;
}

}  // namespace

void messageScreenPicture(const Services& services) {
  Console& console = services.console;
  console.clear();
  console.setMode(ScreenMode::GraphicsMode);
  services.canvas.describe(kMessageScreenDescription);
  drawPicture(services.canvas, kMessageFrame);
  // Empty lines only move the cursor and touch no pixel.
  console.printLine("");
  console.printLine("");
  console.printLine("");
  console.printLine(kMessageLineOne);  // row 4
  console.printLine("");
  console.printLine(kMessageLineTwo);  // row 6
  console.printLine("");
  console.printInline(kAnswerIndent);  // row 8
}

void showScenePicture(const Services& services, ScenePicture picture) {
  if (const PictureFrame* frame = frameOf(picture)) {
    pictureInterlude(services, *frame);
  } else {
    messageScreenPicture(services);
  }
}

Picture scenePictureDrawing(ScenePicture picture) {
  const PictureFrame* frame = frameOf(picture);
  return frame != nullptr ? frame->drawing : Picture(kMessageFrame);
}

}  // namespace orvak
