#pragma once

#include <cstdint>
#include <optional>

#include "platform/core/Screen.h"
#include "platform/page/WindowGeometry.h"

namespace orvak {

// The text cursor of the page as the web page draws it: an element of its
// own over the canvas, blinking by the browser's compositing, so that a
// game waiting at a prompt wakes for nothing. Where it stands on a canvas
// of `size` (in canvas pixels) and in what colour (0xRRGGBB); nullopt when
// the page shows no blinking cursor (none at all, or the graphics mode's
// steady one, which the canvas keeps).
struct CursorMark {
  PixelRect area;
  std::uint32_t rgb = 0;
  friend constexpr bool operator==(const CursorMark&,
                                   const CursorMark&) = default;
};
std::optional<CursorMark> cursorMark(const Screen& page, WindowSize size);

}  // namespace orvak
