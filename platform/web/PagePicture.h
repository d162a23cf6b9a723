#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Screen.h"
#include "platform/page/Blink.h"
#include "platform/page/PageRenderer.h"
#include "platform/page/PageScaler.h"
#include "platform/page/WindowGeometry.h"

namespace orvak {

// The page as the web page's canvas shows it: rendered as the window
// edition renders it, sharply scaled into the largest 4:3 picture the
// canvas holds, black around it, as bytes R, G, B, A per pixel (what a
// canvas's image data holds). After the first picture only what changed
// is scaled again.
class PagePicture {
 public:
  // Draws `screen` (nullptr: nothing yet, all black) in `phase` on a canvas
  // of `widthPixels` x `heightPixels` and returns the areas that changed
  // (the whole canvas after a change of size, or after invalidate()).
  std::vector<PixelRect> draw(const Screen* screen,
                              BlinkPhase phase,
                              int widthPixels,
                              int heightPixels);
  // The next draw sends the whole canvas (its pixels were lost).
  void invalidate() { whole_ = true; }

  const std::uint8_t* rgba() const { return rgba_.data(); }
  int widthPixels() const { return width_; }
  int heightPixels() const { return height_; }

 private:
  void convert(const PixelRect& area);

  Frame frame_;  // scratch for the next frame
  Frame shown_;  // the frame the canvas shows
  PageScaler scaler_;
  std::vector<std::uint32_t> scaled_;  // 0xRRGGBB
  std::vector<std::uint8_t> rgba_;
  int width_ = 0;
  int height_ = 0;
  bool whole_ = true;
};

}  // namespace orvak
