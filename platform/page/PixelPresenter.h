#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/page/Blink.h"
#include "platform/page/PageRenderer.h"
#include "platform/page/PageScaler.h"
#include "platform/page/WindowGeometry.h"

namespace orvak {

// How an output keeps its pixels.
enum class PixelFormat {
  // One 32-bit word per pixel, 0x00RRGGBB (the window's surfaces).
  Xrgb8888,
  // Four bytes per pixel: red, green, blue and an opaque alpha (a canvas's
  // image data).
  Rgba8888,
};

// The page as pixels on an output of any size: rendered in the PC's
// palette and glyphs, sharply scaled into the largest 4:3 picture the
// output holds, black around it. It keeps the output's pixels and what
// they show, so that each call scales again only what changed and says
// which rectangles those are; the device only puts them on its surface.
//
// Between two pages only the blinking cells change: the page rendered in
// each blink phase is kept after it is first needed, and the output's
// pixels of its blinking cells too, so that a blink edge at a prompt costs
// a copy of a few cells.
class PixelPresenter {
 public:
  explicit PixelPresenter(PixelFormat format) : format_(format) {}

  // Draws `page` (nullptr: nothing yet, all black) in `phase` on an output
  // of `size`, and returns the rectangles of the output that changed: the
  // whole output after a change of size, of the page's mode, or after
  // invalidate().
  std::vector<PixelRect> present(const Screen* page,
                                 BlinkPhase phase,
                                 WindowSize size);
  // The same page as last presented, in `phase`: only its blinking cells
  // are drawn again. Anything else presents the page whole.
  std::vector<PixelRect> blink(const Screen* page,
                               BlinkPhase phase,
                               WindowSize size);
  // The next present sends the whole output (its pixels were lost).
  void invalidate() { whole_ = true; }

  // Whether the output in `phase` differs from what it shows.
  bool changesAt(BlinkPhase phase) const;
  // The next moment after `sinceStart` at which the page shown changes
  // with the blink, or kForever.
  Nanos nextChange(Nanos sinceStart) const;

  // The output's pixels, row by row, in the format asked for.
  const std::uint8_t* pixels() const;
  int pitchBytes() const;
  WindowSize size() const { return size_; }
  // How many output pixels have been scaled so far: the cost of drawing,
  // for benchmarks and tests.
  std::size_t scaledPixelCount() const { return scaledPixels_; }

 private:
  static constexpr std::size_t kPhases = 4;
  // Above this the output's pixels of the blinking cells are scaled at
  // every edge rather than kept.
  static constexpr std::size_t kMostKeptPixels = std::size_t{1} << 20;

  static std::size_t phaseIndex(BlinkPhase phase);
  void scale(const Frame& frame, const PixelRect& area);
  void convert(const PixelRect& area);
  // Keeps the output's pixels of `areas`, just scaled in phase `index`,
  // unless they would take too much memory.
  void keepScaledAreas(std::size_t index, const std::vector<PixelRect>& areas);

  PixelFormat format_;
  Frame frame_;  // scratch for the next frame
  Frame shown_;  // the frame the output shows
  PageScaler scaler_;
  std::vector<std::uint32_t> scaled_;  // the output's pixels, 0xRRGGBB
  std::vector<std::uint8_t> rgba_;     // the same for Rgba8888
  WindowSize size_;
  bool whole_ = true;
  std::size_t scaledPixels_ = 0;

  BlinkPhase phase_;
  bool charactersBlink_ = false;
  bool cursorBlinks_ = false;
  // The shown page's cells that change with the blink phase, the page
  // rendered in each phase (lit characters, lit cursor: index 2 x
  // characters + cursor), and the output's pixels of those cells in each
  // phase, once scaled.
  std::vector<PixelRect> blinkingAreas_;
  std::array<Frame, kPhases> phaseFrames_;
  std::array<bool, kPhases> phaseRendered_{};
  std::array<std::vector<std::uint32_t>, kPhases> phaseScaled_;
  std::array<bool, kPhases> phaseScaledReady_{};
};

// Pixels of 0xRRGGBB as bytes red, green, blue and an opaque alpha.
void writeRgba(const std::uint32_t* pixels,
               std::size_t count,
               std::uint8_t* rgba);

}  // namespace orvak
