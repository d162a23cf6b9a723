/*
 * Finds the text cursor's place and colour in the window by rendering the page with and without it
 * and comparing the two frames. The areas that differ are joined into one box in page pixels,
 * which is then scaled into the letterboxed picture.
 */
#include "platform/web/CursorMark.h"

#include <algorithm>

#include "platform/page/PageRenderer.h"
#include "platform/page/PageScaler.h"
#include "platform/page/WindowGeometry.h"

namespace orvak {

std::optional<CursorMark> cursorMark(const Screen& page, WindowSize size) {
  if (!pageHasBlinkingCursor(page) || size.widthPixels < 1 ||
      size.heightPixels < 1) {
    return std::nullopt;
  }
  // The cursor is what its two phases differ by.
  Frame lit;
  // Characters are shown in both phases, so a blinking character never counts as part of the
  // cursor.
  Frame unlit;
  renderPage(page, BlinkPhase{.charactersShown = true, .cursorShown = true},
             lit);
  renderPage(page, BlinkPhase{.charactersShown = true, .cursorShown = false},
             unlit);
  const std::vector<PixelRect> changed = changedAreas(unlit, lit);
  if (changed.empty()) {
    return std::nullopt;  // drawn in the colour already under it
  }
  PixelRect cursor = changed.front();
  for (const PixelRect& area : changed) {
    // Right and bottom are taken before x and y move: joining x 8, width 8 with x 0, width 8 gives
    // right 16, then x 0 and width 16.
    const int right =
        std::max(cursor.x + cursor.widthPixels, area.x + area.widthPixels);
    const int bottom =
        std::max(cursor.y + cursor.heightPixels, area.y + area.heightPixels);
    cursor.x = std::min(cursor.x, area.x);
    cursor.y = std::min(cursor.y, area.y);
    cursor.widthPixels = right - cursor.x;
    cursor.heightPixels = bottom - cursor.y;
  }
  // Its page pixels' place in the 4:3 picture, edges rounded outwards.
  const PixelRect picture = letterbox(size.widthPixels, size.heightPixels);
  // Multiplies before dividing, in 64 bits, to keep the fraction without overflow.
  const auto across = [&](int x) {
    return picture.x + static_cast<int>(static_cast<long long>(x) *
                                        picture.widthPixels / lit.widthPixels);
  };
  const auto down = [&](int y) {
    return picture.y +
           static_cast<int>(static_cast<long long>(y) * picture.heightPixels /
                            lit.heightPixels);
  };
  const int left = across(cursor.x);
  const int top = down(cursor.y);
  // In a small window both edges may land on one pixel, hence the minimum of 1. The colour is read
  // in page pixels, the frame's own scale.
  return CursorMark{
      .area =
          PixelRect{left, top,
                    std::max(1, across(cursor.x + cursor.widthPixels) - left),
                    std::max(1, down(cursor.y + cursor.heightPixels) - top)},
      .rgb = lit.at(cursor.x, cursor.y)};
}

}  // namespace orvak
