#pragma once

#include <cstdint>
#include <vector>

#include "platform/page/PageRenderer.h"
#include "platform/page/WindowGeometry.h"

namespace orvak {

// Puts the page frame onto the window's 4:3 picture with sharp scaling:
// every output pixel inside a page pixel's block takes that pixel's colour,
// and only the output pixel that straddles the border between two blocks
// mixes them, by how much of it lies on each side. So nothing blurs, and
// rows that come out 2.4 output pixels high do not alternate between 2 and
// 3 solid rows.
class PageScaler {
 public:
  // For a page of `pageWidthPixels` x `pageHeightPixels` shown in
  // `picture` (window coordinates).
  void configure(int pageWidthPixels, int pageHeightPixels, PixelRect picture);

  int pageWidthPixels() const { return pageWidth_; }
  int pageHeightPixels() const { return pageHeight_; }
  const PixelRect& picture() const { return picture_; }

  // Writes the output pixels of `area` (window coordinates, held to the
  // picture) into `out`, a window-sized buffer of `pitchPixels` per row.
  // `page` must have the configured size.
  void scale(const Frame& page,
             PixelRect area,
             std::uint32_t* out,
             int pitchPixels) const;

  // The window area whose pixels depend on the page pixels of `pageArea`,
  // held to the picture.
  PixelRect windowAreaOf(PixelRect pageArea) const;

 private:
  // One output column or row: the page pixel it shows and, in the border
  // zone, the neighbour it mixes in with `weight` out of 256.
  struct Tap {
    int first = 0;
    int second = 0;
    std::uint32_t weight = 0;
  };
  static std::vector<Tap> taps(int pagePixels, int outputPixels);

  int pageWidth_ = 0;
  int pageHeight_ = 0;
  PixelRect picture_;
  std::vector<Tap> columns_;
  std::vector<Tap> rows_;
};

// The parts of the page that differ between two frames of the same size:
// for each band of changed rows, the rectangle of its changed columns.
// Bands closer than a text cell are joined, and the list never holds more
// than a few rectangles (the rest are joined into the last). Frames of
// different sizes differ everywhere.
std::vector<PixelRect> changedAreas(const Frame& before, const Frame& after);

}  // namespace orvak
