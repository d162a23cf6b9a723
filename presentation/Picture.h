#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/Canvas.h"
#include "platform/Services.h"
#include "platform/core/Color.h"
#include "platform/core/Point.h"

namespace orvak {

enum class DrawOp : std::uint8_t {
  Line,          // Canvas::line from `from` to `to`
  LineFromLast,  // Canvas::line from the last point to `to`
  Box,           // Canvas::box with the opposite corners `from` and `to`
  Circle,        // Canvas::circle around `from` with `radius`
};

// One call of a line picture. The pictures are constexpr tables of these,
// one row per call in the order they are drawn; a picture draws only with
// its own steps, so it looks the same wherever it is shown.
struct DrawStep {
  DrawOp op = DrawOp::Line;
  PointF from{};     // the first point, box corner or circle centre
  PointF to{};       // the end point or second box corner; unused by Circle
  float radius = 0;  // only for Circle
};

using Picture = std::span<const DrawStep>;

// Draws the steps in order on the bitmap of the graphics mode in force.
void drawPicture(Canvas& canvas, Picture picture);

// The tones of a sweep: how many clock ticks each rising and each falling
// tone lasts.
struct SweepTicks {
  float up = 0;
  float down = 0;
};

// A picture's description fits one row of the page with a short mark on
// either side (plain lines print "[PICTURE: ...]"), so a reader that goes a
// row at a time gets it whole.
inline constexpr std::size_t kMostDescriptionBytes = 69;

// How one picture is shown, from the text page to the text page again: the
// title's starship, the two scene pictures and the four sponsor pictures
// all pass through this one frame.
struct PictureFrame {
  // The picture in one sentence of words, in the game's voice, for the
  // editions that cannot show the bitmap.
  std::string_view description;
  // The text page is cleared before the switch to the graphics mode.
  bool clearsFirst = true;
  // Played on the empty graphics page before anything shows.
  std::optional<SweepTicks> sweep{};
  // Printed from the top left before any line is drawn.
  std::span<const std::string_view> caption{};
  Picture drawing{};
  // Set once back in the text mode, and the page cleared in it.
  std::optional<TextColor> colorAfter{};
};

// The frame: the clear (if the frame asks for one), the graphics mode, the
// sweep, the description, the caption, the drawing, the fixed pause, and
// back to the text mode (an empty page in light grey, or in `colorAfter`).
void pictureInterlude(const Services& services, const PictureFrame& frame);

}  // namespace orvak
