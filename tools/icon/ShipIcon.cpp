/*
 * Draws the title's ship picture on a headless console and resamples the resulting bitmap into a
 * square gray icon. The page's bitmap is measured for its lit extent, a square in screen units is
 * fitted around that extent, and the lit pixels are then carried over one by one.
 */
#include "tools/icon/ShipIcon.h"

#include <algorithm>
#include <cmath>

#include "platform/Console.h"
#include "platform/headless/HeadlessDevice.h"
#include "presentation/Picture.h"
#include "presentation/TitleSequence.h"

namespace orvak {
namespace {

// 640x200 pixels fill a 4:3 screen: a pixel shows 480/200 times as high as
// it is wide.
constexpr double kPixelAspect = 480.0 / 200.0;

Bitmap shipBitmap() {
  HeadlessDevice device;
  Screen page;
  runHeadless(
      device,
      [](const Services& services) {
        services.console.setMode(ScreenMode::GraphicsMode);
        drawPicture(services.canvas, kShipPicture);
      },
      &page);
  return page.bitmap();
}

// The lit part of the bitmap, in pixels, both ends included.
struct Extent {
  // Starts inside out, so the first lit pixel sets all four sides. With nothing lit, top stays
  // greater than bottom, the loops in shipIcon do not run and the icon stays black.
  int left = Bitmap::kWidthPixels;
  int top = Bitmap::kHeightPixels;
  int right = -1;
  int bottom = -1;
};

Extent litExtent(const Bitmap& bitmap) {
  Extent extent;
  for (int y = 0; y < Bitmap::kHeightPixels; ++y) {
    for (int x = 0; x < Bitmap::kWidthPixels; ++x) {
      if (bitmap.get(x, y)) {
        extent.left = std::min(extent.left, x);
        extent.right = std::max(extent.right, x);
        extent.top = std::min(extent.top, y);
        extent.bottom = std::max(extent.bottom, y);
      }
    }
  }
  return extent;
}

}  // namespace

std::vector<std::uint8_t> shipIcon(int sizePixels) {
  const Bitmap bitmap = shipBitmap();
  const Extent lit = litExtent(bitmap);
  // The square, in screen units (a bitmap column wide), around the drawing.
  const double width = lit.right + 1 - lit.left;
  // Both ends count, hence the + 1: rows 10 to 19 are 10 rows, 24 units high.
  const double height = (lit.bottom + 1 - lit.top) * kPixelAspect;
  const double side = std::max(width, height);
  const double squareLeft = lit.left - (side - width) / 2;
  const double squareTop = lit.top * kPixelAspect - (side - height) / 2;
  const double unitsPerIconPixel = side / sizePixels;

  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(sizePixels) *
                                   static_cast<std::size_t>(sizePixels));
  for (int y = lit.top; y <= lit.bottom; ++y) {
    // With squareTop 0, side 640 and 48 icon pixels, y = 100 gives 241.2 / 13.33, so row 18.
    const int row = static_cast<int>(
        std::floor(((y + 0.5) * kPixelAspect - squareTop) / unitsPerIconPixel));
    for (int x = lit.left; x <= lit.right; ++x) {
      const int column = static_cast<int>(
          std::floor((x + 0.5 - squareLeft) / unitsPerIconPixel));
      if (bitmap.get(x, y) && row >= 0 && row < sizePixels && column >= 0 &&
          column < sizePixels) {
        // Set rather than added, so several bitmap pixels falling in one icon pixel still give
        // 255.
        pixels[static_cast<std::size_t>(row * sizePixels + column)] = 255;
      }
    }
  }
  return pixels;
}

}  // namespace orvak
