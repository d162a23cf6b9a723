/*
 * Renders a page into a frame, scales it to the canvas and converts it to bytes, returning the
 * rectangles to send. draw() compares the new frame with the one kept from the call before, so
 * only areas that differ are scaled and converted. A new canvas or frame size, or invalidate(),
 * redoes the whole canvas instead.
 */
#include "platform/web/PagePicture.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/page/Palette.h"

namespace orvak {

std::vector<PixelRect> PagePicture::draw(const Screen* screen,
                                         BlinkPhase phase,
                                         int widthPixels,
                                         int heightPixels) {
  if (screen != nullptr) {
    renderPage(*screen, phase, frame_);
  } else {
    frame_.widthPixels = Frame::kWidthPixels;
    frame_.heightPixels = Frame::kTextHeightPixels;
    frame_.pixels.assign(
        static_cast<std::size_t>(frame_.widthPixels * frame_.heightPixels),
        kPalette[0]);
  }
  std::vector<PixelRect> changed;
  // The sizes are compared before they are clamped, so a negative one never equals the stored 0
  // and takes the whole path each time.
  const bool whole = whole_ || widthPixels != width_ ||
                     heightPixels != height_ ||
                     frame_.widthPixels != scaler_.pageWidthPixels() ||
                     frame_.heightPixels != scaler_.pageHeightPixels();
  whole_ = false;
  if (whole) {
    width_ = std::max(0, widthPixels);
    height_ = std::max(0, heightPixels);
    const auto pixels =
        static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    // Black bars around the 4:3 picture.
    scaled_.assign(pixels, kPalette[0]);
    // Old bytes may survive the resize, but convert() then overwrites the entire canvas.
    rgba_.resize(pixels * 4);
    scaler_.configure(frame_.widthPixels, frame_.heightPixels,
                      letterbox(width_, height_));
    scaler_.scale(frame_, scaler_.picture(), scaled_.data(), width_);
    changed.push_back(PixelRect{0, 0, width_, height_});
  } else {
    for (const PixelRect& area : changedAreas(shown_, frame_)) {
      const PixelRect out = scaler_.windowAreaOf(area);
      if (out.widthPixels > 0 && out.heightPixels > 0) {
        scaler_.scale(frame_, out, scaled_.data(), width_);
        changed.push_back(out);
      }
    }
  }
  for (const PixelRect& area : changed) {
    convert(area);
  }
  // Only after changedAreas() has read both frames: the new one becomes the base of the next
  // comparison, the old one scratch.
  std::swap(shown_, frame_);
  return changed;
}

void PagePicture::convert(const PixelRect& area) {
  for (int y = area.y; y < area.y + area.heightPixels; ++y) {
    const std::size_t row =
        static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
    for (int x = area.x; x < area.x + area.widthPixels; ++x) {
      // On a canvas 640 wide, x 3 and y 2 give pixel 1283, whose bytes start at 5132.
      const std::size_t at = row + static_cast<std::size_t>(x);
      const std::array<std::uint8_t, 3> rgb = rgbBytes(scaled_[at]);
      std::copy(rgb.begin(), rgb.end(), rgba_.begin() + at * 4);
      rgba_[at * 4 + 3] = 0xFF;
    }
  }
}

}  // namespace orvak
