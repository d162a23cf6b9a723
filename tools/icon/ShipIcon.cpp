#include "tools/icon/ShipIcon.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/Console.h"
#include "platform/Run.h"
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
  playGame(device, [](const Services& services) {
    services.console.setMode(ScreenMode::GraphicsMode);
    drawPicture(services.canvas, kShipPicture);
  });
  return device.finalPage().bitmap();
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

// The drawing with every closed shape filled: each unlit pixel that no path
// of unlit pixels joins to the bitmap's border is lit too.
Bitmap filled(const Bitmap& bitmap) {
  Bitmap outside;
  std::vector<std::array<int, 2>> pending;
  const auto reach = [&](int x, int y) {
    if (Bitmap::inside(x, y) && !bitmap.get(x, y) && !outside.get(x, y)) {
      outside.set(x, y);
      pending.push_back({x, y});
    }
  };
  for (int x = 0; x < Bitmap::kWidthPixels; ++x) {
    reach(x, 0);
    reach(x, Bitmap::kHeightPixels - 1);
  }
  for (int y = 0; y < Bitmap::kHeightPixels; ++y) {
    reach(0, y);
    reach(Bitmap::kWidthPixels - 1, y);
  }
  while (!pending.empty()) {
    const auto [x, y] = pending.back();
    pending.pop_back();
    reach(x + 1, y);
    reach(x - 1, y);
    reach(x, y + 1);
    reach(x, y - 1);
  }
  Bitmap solid;
  for (int y = 0; y < Bitmap::kHeightPixels; ++y) {
    for (int x = 0; x < Bitmap::kWidthPixels; ++x) {
      solid.set(x, y, !outside.get(x, y));
    }
  }
  return solid;
}

struct IconPoint {
  double x = 0;
  double y = 0;
};

double distanceToSegment(IconPoint p, IconPoint a, IconPoint b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double lengthSquared = dx * dx + dy * dy;
  const double t =
      lengthSquared == 0
          ? 0
          : std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared,
                       0.0, 1.0);
  return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

// How much of a pixel a stroke of `radius` covers at `distance` from its
// middle line: all of it inside, none outside, a one-pixel ramp between.
double cover(double radius, double distance) {
  return std::clamp(radius + 0.5 - distance, 0.0, 1.0);
}

// What the strokes cover of each icon pixel, the white line and its black
// edge apart.
struct Strokes {
  int sizePixels = 0;
  double whiteRadius = 0;
  double outerRadius = 0;
  std::vector<double> white;
  std::vector<double> outer;

  // The stroke from `a` to `b`, over the pixels its edge can reach.
  void add(IconPoint a, IconPoint b) {
    const int rowFirst = std::max(
        0, static_cast<int>(std::floor(std::min(a.y, b.y) - outerRadius - 1)));
    const int rowLast = std::min(
        sizePixels - 1,
        static_cast<int>(std::ceil(std::max(a.y, b.y) + outerRadius + 1)));
    const int columnFirst = std::max(
        0, static_cast<int>(std::floor(std::min(a.x, b.x) - outerRadius - 1)));
    const int columnLast = std::min(
        sizePixels - 1,
        static_cast<int>(std::ceil(std::max(a.x, b.x) + outerRadius + 1)));
    for (int row = rowFirst; row <= rowLast; ++row) {
      for (int column = columnFirst; column <= columnLast; ++column) {
        const double distance =
            distanceToSegment({column + 0.5, row + 0.5}, a, b);
        const std::size_t at = static_cast<std::size_t>(row) *
                                   static_cast<std::size_t>(sizePixels) +
                               static_cast<std::size_t>(column);
        white[at] = std::max(white[at], cover(whiteRadius, distance));
        outer[at] = std::max(outer[at], cover(outerRadius, distance));
      }
    }
  }
};

}  // namespace

std::vector<std::uint8_t> shipIcon(int sizePixels) {
  // Below kOpenShipIconPixels a closed shape is too small to show its inside
  // apart from its lines: the ship is drawn filled, as a silhouette.
  const Bitmap bitmap =
      sizePixels < kOpenShipIconPixels ? filled(shipBitmap()) : shipBitmap();
  const Extent lit = litExtent(bitmap);
  const double size = sizePixels;
  // The white line's width grows with the square root of the size: a pixel
  // at 16, five at 256. Its black edge is a third of that, never under a
  // pixel, so no white pixel meets the ground.
  const double whitePixels = std::max(1.0, 0.3 * std::sqrt(size));
  const double edgePixels = std::max(1.0, whitePixels / 3);
  const double whiteRadius = whitePixels / 2;
  const double outerRadius = whiteRadius + edgePixels;

  // The drawing's size in screen units (a bitmap column wide), and the
  // square around it, with room for the edge inside the icon's own border:
  // a stroke's cover ends half a pixel past its edge, and the border
  // pixel's middle lies half a pixel in.
  const double width = lit.right + 1 - lit.left;
  const double height = (lit.bottom + 1 - lit.top) * kPixelAspect;
  const double side = std::max(width, height);
  const double marginPixels = outerRadius + 1;
  const double drawingPixels = std::max(1.0, size - 2 * marginPixels);
  const double unitsPerIconPixel = side / drawingPixels;
  const double squareLeft =
      lit.left - (side - width) / 2 - marginPixels * unitsPerIconPixel;
  const double squareTop = lit.top * kPixelAspect - (side - height) / 2 -
                           marginPixels * unitsPerIconPixel;
  const auto centre = [&](int x, int y) {
    return IconPoint{
        (x + 0.5 - squareLeft) / unitsPerIconPixel,
        ((y + 0.5) * kPixelAspect - squareTop) / unitsPerIconPixel};
  };

  // Each lit pixel joined to its lit neighbours below and to the right is a
  // stroke, so a line stays whole however far apart its pixels land.
  const std::size_t count = static_cast<std::size_t>(sizePixels) *
                            static_cast<std::size_t>(sizePixels);
  Strokes strokes{.sizePixels = sizePixels,
                  .whiteRadius = whiteRadius,
                  .outerRadius = outerRadius,
                  .white = std::vector<double>(count),
                  .outer = std::vector<double>(count)};
  constexpr std::array<std::array<int, 2>, 5> kNeighbours = {
      {{0, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}}};
  for (int y = lit.top; y <= lit.bottom; ++y) {
    for (int x = lit.left; x <= lit.right; ++x) {
      if (!bitmap.get(x, y)) {
        continue;
      }
      const IconPoint a = centre(x, y);
      for (const auto& [dx, dy] : kNeighbours) {
        const int nx = x + dx;
        const int ny = y + dy;
        if ((dx != 0 || dy != 0) &&
            (nx < 0 || nx >= Bitmap::kWidthPixels ||
             ny >= Bitmap::kHeightPixels || !bitmap.get(nx, ny))) {
          continue;
        }
        strokes.add(a, centre(nx, ny));
      }
    }
  }

  // White over its black edge: the opacity is the edge's cover, the grey
  // the white's share of it.
  const std::vector<double>& white = strokes.white;
  const std::vector<double>& outer = strokes.outer;
  std::vector<std::uint8_t> pixels(2 * count);
  for (std::size_t at = 0; at < count; ++at) {
    const double opacity = std::max(outer[at], white[at]);
    const double grey = opacity == 0 ? 0 : white[at] / opacity;
    pixels[2 * at] = static_cast<std::uint8_t>(std::lround(255 * grey));
    pixels[2 * at + 1] = static_cast<std::uint8_t>(std::lround(255 * opacity));
  }
  return pixels;
}

}  // namespace orvak
