#include "presentation/ScenePictures.h"

#include <string_view>

namespace orvak {
namespace {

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

}  // namespace

void PictureInterlude(const Services& services, Picture picture) {
  Console& console = services.console;
  console.clear();
  console.setMode(ScreenMode::GraphicsMode);
  drawPicture(services.canvas, picture);
  console.pause();
  console.setMode(ScreenMode::TextMode);
}

void MessageScreenPicture(const Services& services) {
  Console& console = services.console;
  console.clear();
  console.setMode(ScreenMode::GraphicsMode);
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
  switch (picture) {
    case ScenePicture::Console:
      PictureInterlude(services, kConsolePicture);
      return;
    case ScenePicture::Corridor:
      PictureInterlude(services, kCorridorPicture);
      return;
    case ScenePicture::MessageScreen:
      MessageScreenPicture(services);
      return;
  }
}

}  // namespace orvak
