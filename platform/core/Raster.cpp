#include "platform/core/Raster.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace orvak {

namespace {

using Wide = std::int64_t;

constexpr Wide kRightPixel = Bitmap::kWidthPixels - 1;
constexpr Wide kBottomPixel = Bitmap::kHeightPixels - 1;

// Cohen-Sutherland outcodes: one bit for each bitmap edge a pixel lies
// beyond.
constexpr unsigned kInside = 0;
constexpr unsigned kLeftOfBitmap = 1;
constexpr unsigned kRightOfBitmap = 2;
constexpr unsigned kAboveBitmap = 4;
constexpr unsigned kBelowBitmap = 8;

struct WidePoint {
  Wide x = 0;
  Wide y = 0;
};

unsigned outcodeOf(WidePoint p) {
  unsigned code = kInside;
  if (p.x < 0) {
    code |= kLeftOfBitmap;
  } else if (p.x > kRightPixel) {
    code |= kRightOfBitmap;
  }
  if (p.y < 0) {
    code |= kAboveBitmap;
  } else if (p.y > kBottomPixel) {
    code |= kBelowBitmap;
  }
  return code;
}

// Whether `p` is on the bitmap's side of the edge named by one outcode bit.
bool withinEdge(WidePoint p, unsigned edge) {
  return (outcodeOf(p) & edge) == 0;
}

// Picks one edge bit out of an outcode.
unsigned oneEdge(unsigned code) {
  return code & (~code + 1);
}

// The pixels of one line in the order the game steps them. Distances are
// kept in 64 bits, so end points anywhere in the int range cannot overflow:
// a length is below 2^32 and k * minor below 2^64.
class LineSteps {
 public:
  LineSteps(Point from, Point to) {
    if (to.x < from.x) {
      std::swap(from, to);
    }
    start_ = {from.x, from.y};
    const Wide dx = Wide{to.x} - from.x;
    const Wide dy = Wide{to.y} - from.y;
    const Wide absDy = dy < 0 ? -dy : dy;
    // Equal lengths go along y.
    yMajor_ = absDy >= dx;
    yStep_ = dy < 0 ? -1 : 1;
    major_ = yMajor_ ? absDy : dx;
    minor_ = yMajor_ ? dx : absDy;
  }

  Wide lastIndex() const { return major_; }
  Wide major() const { return major_; }
  Wide minor() const { return minor_; }

  // The steps along the minor axis before pixel k,
  // floor(k * minor / major + 3/4), and what k * minor has left over past
  // them in units of 1/major: k * minor - steps * major, in (-major, major).
  struct MinorSteps {
    Wide steps = 0;
    Wide leftOver = 0;
  };
  MinorSteps minorSteps(Wide k) const {
    if (major_ == 0) {
      return {};
    }
    const auto product =
        static_cast<std::uint64_t>(k) * static_cast<std::uint64_t>(minor_);
    const auto divisor = static_cast<std::uint64_t>(major_);
    const auto steps = static_cast<Wide>(product / divisor);
    const auto remainder = static_cast<Wide>(product % divisor);
    // With k * minor = steps * major + remainder, the 3/4 carries one more
    // step once the remainder reaches a quarter of the major length.
    if (4 * remainder >= major_) {
      return {steps + 1, remainder - major_};
    }
    return {steps, remainder};
  }

  WidePoint at(Wide k) const { return place(k, minorSteps(k).steps); }

  WidePoint place(Wide majorSteps, Wide minorSteps) const {
    if (yMajor_) {
      return {start_.x + minorSteps, start_.y + yStep_ * majorSteps};
    }
    return {start_.x + majorSteps, start_.y + yStep_ * minorSteps};
  }

  // One step along each axis, as a move in x and y.
  WidePoint majorStep() const {
    return yMajor_ ? WidePoint{0, yStep_} : WidePoint{1, 0};
  }
  WidePoint minorStep() const {
    return yMajor_ ? WidePoint{1, 0} : WidePoint{0, yStep_};
  }

  // Both coordinates move one way only along the line (x never falls), so
  // the pixels on the bitmap's side of one edge are a run at the start or at
  // the end of the line. Given a pixel index `outside` beyond `edge` and one
  // `inside` on the bitmap's side of it, finds by halving the kept index
  // nearest `outside`: the new end of the run.
  Wide boundaryIndex(Wide outside, Wide inside, unsigned edge) const {
    while (outside + 1 != inside && outside - 1 != inside) {
      const Wide middle = outside + (inside - outside) / 2;
      if (withinEdge(at(middle), edge)) {
        inside = middle;
      } else {
        outside = middle;
      }
    }
    return inside;
  }

 private:
  WidePoint start_;
  Wide yStep_ = 1;
  Wide major_ = 0;
  Wide minor_ = 0;
  bool yMajor_ = false;
};

void setWide(Bitmap& bitmap, Wide x, Wide y) {
  if (x >= 0 && x <= kRightPixel && y >= 0 && y <= kBottomPixel) {
    bitmap.set(static_cast<int>(x), static_cast<int>(y));
  }
}

}  // namespace

int roundHalfEven(float value) {
  if (std::isnan(value)) {
    return 0;
  }
  const double wide = value;
  if (wide >= static_cast<double>(std::numeric_limits<int>::max())) {
    return std::numeric_limits<int>::max();
  }
  if (wide <= static_cast<double>(std::numeric_limits<int>::min())) {
    return std::numeric_limits<int>::min();
  }
  // Done by hand rather than with the floating-point rounding mode, which
  // another part of the process could have changed.
  const double below = std::floor(wide);
  const double fraction = wide - below;
  const bool belowIsOdd = std::fmod(below, 2.0) != 0.0;
  const bool up = fraction > 0.5 || (fraction == 0.5 && belowIsOdd);
  return static_cast<int>(up ? below + 1.0 : below);
}

Point roundPoint(PointF point) {
  return {roundHalfEven(point.x), roundHalfEven(point.y)};
}

void drawLine(Bitmap& bitmap, Point from, Point to) {
  const LineSteps line(from, to);

  // Cohen-Sutherland on the line's own run of pixels: while an end pixel is
  // beyond an edge, move that end along the line to the nearest pixel on the
  // bitmap's side of it; give up when both ends are beyond the same edge.
  // Trimming pixel indices rather than end points keeps every visible pixel
  // where the whole line puts it. Each edge is trimmed at most once, from one
  // end only.
  Wide first = 0;
  Wide last = line.lastIndex();
  for (;;) {
    const unsigned firstCode = outcodeOf(line.at(first));
    const unsigned lastCode = outcodeOf(line.at(last));
    if ((firstCode | lastCode) == kInside) {
      break;
    }
    if ((firstCode & lastCode) != kInside) {
      return;
    }
    if (firstCode != kInside) {
      first = line.boundaryIndex(first, last, oneEdge(firstCode));
    } else {
      last = line.boundaryIndex(last, first, oneEdge(lastCode));
    }
  }

  // The integer stepping of the 3/4 rule, e = 4 * minor - major at the
  // first pixel, picked up at the first visible pixel.
  const Wide major = line.major();
  const Wide minor = line.minor();
  const LineSteps::MinorSteps start = line.minorSteps(first);
  const WidePoint majorStep = line.majorStep();
  const WidePoint minorStep = line.minorStep();
  WidePoint p = line.place(first, start.steps);
  Wide error = 4 * minor - major + 4 * start.leftOver;
  // Both ends are inside and the pixels between them move monotonically
  // from one to the other, so every pixel of the run is inside too.
  for (Wide k = first; k <= last; ++k) {
    bitmap.set(static_cast<int>(p.x), static_cast<int>(p.y));
    if (error >= 0) {
      p.x += minorStep.x;
      p.y += minorStep.y;
      error += 4 * (minor - major);
    } else {
      error += 4 * minor;
    }
    p.x += majorStep.x;
    p.y += majorStep.y;
  }
}

void drawBox(Bitmap& bitmap, Point first, Point second) {
  drawLine(bitmap, {first.x, second.y}, {second.x, second.y});
  drawLine(bitmap, {first.x, first.y}, {second.x, first.y});
  drawLine(bitmap, {second.x, first.y}, {second.x, second.y});
  drawLine(bitmap, {first.x, first.y}, {first.x, second.y});
}

void drawCircle(Bitmap& bitmap, Point centre, int radius) {
  if (radius < 0 || radius > kMaxCircleRadiusPixels) {
    return;
  }
  // Vertical distances times 107/256, rounded half up.
  const auto aspect = [](int v) { return (107 * v + 128) / 256; };
  const Wide cx = centre.x;
  const Wide cy = centre.y;
  const auto plotOctants = [&](int x, int y) {
    const int ax = aspect(x);
    const int ay = aspect(y);
    setWide(bitmap, cx + x, cy + ay);
    setWide(bitmap, cx - x, cy + ay);
    setWide(bitmap, cx + x, cy - ay);
    setWide(bitmap, cx - x, cy - ay);
    setWide(bitmap, cx + y, cy + ax);
    setWide(bitmap, cx - y, cy + ax);
    setWide(bitmap, cx + y, cy - ax);
    setWide(bitmap, cx - y, cy - ax);
  };
  // The midpoint circle in horizontal radius units, one octant at a time.
  int x = 0;
  int y = radius;
  int d = 1 - radius;
  for (;;) {
    plotOctants(x, y);
    if (x >= y) {
      break;
    }
    if (d < 0) {
      d += 2 * x + 3;
    } else {
      d += 2 * (x - y) + 5;
      --y;
    }
    ++x;
  }
}

}  // namespace orvak
