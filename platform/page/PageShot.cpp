/*
 * Renders a page without its cursor and scales it sharply onto a black canvas of fixed size, so
 * the result does not depend on any window.
 */
#include "platform/page/PageShot.h"

#include "platform/page/PageScaler.h"
#include "platform/page/Palette.h"

namespace orvak {

Frame screenshotOf(const Screen& page) {
  Frame rendered;
  renderPage(page, BlinkPhase{}, rendered, /*showCursor=*/false);
  Frame shot;
  shot.widthPixels = kScreenshotWidthPixels;
  shot.heightPixels = kScreenshotHeightPixels;
  shot.pixels.assign(static_cast<std::size_t>(shot.widthPixels) *
                         static_cast<std::size_t>(shot.heightPixels),
                     rgbOf(Color::Black));
  PageScaler scaler;
  // A text page's 640x400 pixels become 2 by 2.4 output pixels each, a graphics page's 640x200
  // become 2 by 4.8.
  scaler.configure(rendered.widthPixels, rendered.heightPixels,
                   PixelRect{0, 0, shot.widthPixels, shot.heightPixels});
  scaler.scale(rendered, scaler.picture(), shot.pixels.data(),
               shot.widthPixels);
  return shot;
}

}  // namespace orvak
