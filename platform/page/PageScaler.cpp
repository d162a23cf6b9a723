/*
 * Scales a page frame into a window buffer and works out which parts need scaling again. configure
 * turns the page and picture sizes into one tap per output column and row, and scale then only
 * looks up taps and mixes colours, so configure has to come first and again whenever either size
 * changes. changedAreas finds page rectangles that differ between two frames, and windowAreaOf
 * turns such a rectangle into the window area that scale takes.
 */
#include "platform/page/PageScaler.h"

#include <algorithm>
#include <cmath>

namespace orvak {

namespace {

constexpr std::uint32_t kWeightOne = 256;
// Changed rows this close together are sent as one rectangle.
constexpr int kJoinGapRows = 16;
// Further bands are merged into the last rectangle, which bounds the list at the price of covering
// some unchanged rows.
constexpr std::size_t kMostAreas = 4;

// Blends each colour channel on its own, with weights that add up to 256; a weight above that
// would wrap `keep`. Adding 128 before the division rounds to nearest: black and white at weight
// 154 give (255 * 154 + 128) / 256 = 153, so 0x999999.
std::uint32_t mix(std::uint32_t a, std::uint32_t b, std::uint32_t weight) {
  if (weight == 0 || a == b) {
    return a;
  }
  const std::uint32_t keep = kWeightOne - weight;
  std::uint32_t out = 0;
  for (const int shift : {16, 8, 0}) {
    const std::uint32_t channel =
        (((a >> shift) & 0xFF) * keep + ((b >> shift) & 0xFF) * weight +
         kWeightOne / 2) /
        kWeightOne;
    out |= channel << shift;
  }
  return out;
}

PixelRect intersect(const PixelRect& a, const PixelRect& b) {
  const int left = std::max(a.x, b.x);
  const int top = std::max(a.y, b.y);
  const int right = std::min(a.x + a.widthPixels, b.x + b.widthPixels);
  const int bottom = std::min(a.y + a.heightPixels, b.y + b.heightPixels);
  if (right <= left || bottom <= top) {
    // Rectangles that only touch give an empty one too, over which the loops in scale run zero
    // times.
    return PixelRect{};
  }
  return PixelRect{left, top, right - left, bottom - top};
}

// The result also covers the gap between the two. Neither may be empty, or its 0,0 corner would
// stretch the result.
PixelRect unite(const PixelRect& a, const PixelRect& b) {
  const int left = std::min(a.x, b.x);
  const int top = std::min(a.y, b.y);
  const int right = std::max(a.x + a.widthPixels, b.x + b.widthPixels);
  const int bottom = std::max(a.y + a.heightPixels, b.y + b.heightPixels);
  return PixelRect{left, top, right - left, bottom - top};
}

}  // namespace

std::vector<PageScaler::Tap> PageScaler::taps(int pagePixels,
                                              int outputPixels) {
  std::vector<Tap> out(static_cast<std::size_t>(std::max(outputPixels, 0)));
  if (pagePixels <= 0 || outputPixels <= 0) {
    return out;
  }
  const double scale = static_cast<double>(outputPixels) / pagePixels;
  // The zone around each block's middle that shows the block unmixed; on a
  // page shown smaller than itself it shrinks to nothing (plain mixing).
  const double solid = std::max(0.0, 0.5 - 0.5 / scale);
  for (int i = 0; i < outputPixels; ++i) {
    // The middle of the output pixel in page coordinates. With 200 rows shown on 480, scale is 2.4
    // and output row 2 lands at 2.5 / 2.4 = 1.04, just inside page row 1. It gets point 0.6 and so
    // Tap{0, 1, 154}: the border at 2.4 leaves 0.4 of it to row 0 and 0.6 to row 1.
    const double texel = (i + 0.5) / scale;
    const double block = std::floor(texel);
    const double offset = texel - block - 0.5;
    const double pushed =
        (offset - std::clamp(offset, -solid, solid)) * scale + 0.5;
    // Mix the two page pixels whose middles lie either side of the point.
    const double point = block + pushed - 0.5;
    const double lower = std::floor(point);
    const auto weight =
        static_cast<std::uint32_t>(std::lround((point - lower) * kWeightOne));
    // The last page pixel has no neighbour after it, so clamping makes it its own neighbour
    // instead of indexing past the page.
    const int first = std::clamp(static_cast<int>(lower), 0, pagePixels - 1);
    const int second =
        std::clamp(static_cast<int>(lower) + 1, 0, pagePixels - 1);
    // A fraction just below 1 rounds up to 256. That is the second pixel unmixed, stored with
    // weight 0 so that scale can take its short way.
    if (weight >= kWeightOne) {
      out[static_cast<std::size_t>(i)] = Tap{second, second, 0};
    } else {
      out[static_cast<std::size_t>(i)] = Tap{first, second, weight};
    }
  }
  return out;
}

void PageScaler::configure(int pageWidthPixels,
                           int pageHeightPixels,
                           PixelRect picture) {
  pageWidth_ = pageWidthPixels;
  pageHeight_ = pageHeightPixels;
  picture_ = picture;
  columns_ = taps(pageWidthPixels, picture.widthPixels);
  rows_ = taps(pageHeightPixels, picture.heightPixels);
}

void PageScaler::scale(const Frame& page,
                       PixelRect area,
                       std::uint32_t* out,
                       int pitchPixels) const {
  // The taps index the pixels unchecked, so a frame of another size, such as one from the other
  // screen mode, is refused and `out` stays as it was.
  if (page.widthPixels != pageWidth_ || page.heightPixels != pageHeight_ ||
      page.pixels.size() != static_cast<std::size_t>(pageWidth_) *
                                static_cast<std::size_t>(pageHeight_)) {
    return;
  }
  area = intersect(area, picture_);
  for (int y = area.y; y < area.y + area.heightPixels; ++y) {
    // Taps count from the picture's corner, while `target` is addressed in window coordinates,
    // hence the subtraction here and for the columns.
    const Tap& row = rows_[static_cast<std::size_t>(y - picture_.y)];
    const std::uint32_t* upper =
        &page.pixels[static_cast<std::size_t>(row.first * pageWidth_)];
    const std::uint32_t* lower =
        &page.pixels[static_cast<std::size_t>(row.second * pageWidth_)];
    std::uint32_t* target = out + static_cast<std::ptrdiff_t>(y) * pitchPixels;
    for (int x = area.x; x < area.x + area.widthPixels; ++x) {
      const Tap& column = columns_[static_cast<std::size_t>(x - picture_.x)];
      const std::uint32_t top =
          mix(upper[column.first], upper[column.second], column.weight);
      // Mixes along the row first and then between the two rows. Weight 0 leaves the lower row
      // unread.
      target[x] = row.weight == 0
                      ? top
                      : mix(top,
                            mix(lower[column.first], lower[column.second],
                                column.weight),
                            row.weight);
    }
  }
}

PixelRect PageScaler::windowAreaOf(PixelRect pageArea) const {
  if (pageWidth_ <= 0 || pageHeight_ <= 0 || pageArea.widthPixels <= 0 ||
      pageArea.heightPixels <= 0) {
    return PixelRect{};
  }
  // The blocks of the area, widened by the one output pixel that may mix
  // across each border.
  const auto edge = [](int pagePixel, int pagePixels, int outputPixels) {
    // The product is taken in 64 bits so that a large picture cannot overflow it.
    return static_cast<int>(static_cast<long long>(pagePixel) * outputPixels /
                            pagePixels);
  };
  const int left =
      edge(pageArea.x, pageWidth_, picture_.widthPixels) - 1 + picture_.x;
  const int right = edge(pageArea.x + pageArea.widthPixels, pageWidth_,
                         picture_.widthPixels) +
                    2 + picture_.x;
  const int top =
      edge(pageArea.y, pageHeight_, picture_.heightPixels) - 1 + picture_.y;
  const int bottom = edge(pageArea.y + pageArea.heightPixels, pageHeight_,
                          picture_.heightPixels) +
                     2 + picture_.y;
  // Right and bottom are exclusive. For page row 1 of 200 on 480 output rows the bounds are 2 - 1
  // = 1 and 4 + 2 = 6, so rows 1 to 5 cover the rows 2 to 4 that use it. The intersection trims
  // the margin at the picture's edges.
  return intersect(PixelRect{left, top, right - left, bottom - top}, picture_);
}

std::vector<PixelRect> changedAreas(const Frame& before, const Frame& after) {
  if (before.widthPixels != after.widthPixels ||
      before.heightPixels != after.heightPixels ||
      before.pixels.size() != after.pixels.size()) {
    return {PixelRect{0, 0, after.widthPixels, after.heightPixels}};
  }
  std::vector<PixelRect> areas;
  const int width = after.widthPixels;
  for (int y = 0; y < after.heightPixels; ++y) {
    const auto row = static_cast<std::size_t>(y * width);
    const std::uint32_t* a = &before.pixels[row];
    const std::uint32_t* b = &after.pixels[row];
    if (std::equal(a, a + width, b)) {
      continue;
    }
    int first = 0;
    // Needs no bounds check, nor does the loop from the right: the rows are known to differ
    // somewhere.
    while (a[first] == b[first]) {
      ++first;
    }
    int last = width - 1;
    while (a[last] == b[last]) {
      --last;
    }
    const PixelRect changed{first, y, last - first + 1, 1};
    // Rows come top to bottom, so the last rectangle is the nearest. If it ends with row 10, a
    // change in row 26 leaves 15 rows between and joins it, while row 27 leaves 16 and starts a
    // new one, unless there are four already.
    if (!areas.empty() &&
        (y - (areas.back().y + areas.back().heightPixels) < kJoinGapRows ||
         areas.size() == kMostAreas)) {
      areas.back() = unite(areas.back(), changed);
    } else {
      areas.push_back(changed);
    }
  }
  return areas;
}

}  // namespace orvak
