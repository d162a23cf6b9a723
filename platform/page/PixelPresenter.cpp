/*
 * Turns a page into an output's pixels and keeps them between calls, so that only changed parts
 * are scaled again. present renders a frame, compares it with the one shown, scales the
 * differences into scaled_, converts them to bytes for Rgba8888 and swaps the frames. blink
 * changes only the phase: it copies the blinking cells from a frame kept for that phase and
 * updates their output pixels. It depends on an earlier present of the same page, which finds the
 * blinking areas and empties the phase caches. Both return the rectangles they rewrote.
 */
#include "platform/page/PixelPresenter.h"

#include <algorithm>
#include <utility>

#include "platform/page/BlinkAreas.h"
#include "platform/page/Palette.h"

namespace orvak {

namespace {

constexpr std::size_t kRgbaBytes = 4;

bool isEmpty(const PixelRect& area) {
  return area.widthPixels <= 0 || area.heightPixels <= 0;
}

}  // namespace

// The output needs four bytes for each pixel counted. 0xAA5500 becomes AA 55 00 FF in memory
// whatever the machine's byte order.
void writeRgba(const std::uint32_t* pixels,
               std::size_t count,
               std::uint8_t* rgba) {
  for (std::size_t i = 0; i < count; ++i) {
    const std::array<std::uint8_t, 3> rgb = rgbBytes(pixels[i]);
    std::copy(rgb.begin(), rgb.end(), rgba + i * kRgbaBytes);
    rgba[i * kRgbaBytes + 3] = 0xFF;
  }
}

std::size_t PixelPresenter::phaseIndex(BlinkPhase phase) {
  return (phase.charactersShown ? 2U : 0U) + (phase.cursorShown ? 1U : 0U);
}

std::vector<PixelRect> PixelPresenter::present(const Screen* page,
                                               BlinkPhase phase,
                                               WindowSize size) {
  phase_ = phase;
  if (page != nullptr) {
    renderPage(*page, phase, frame_);
    charactersBlink_ = pageHasBlinkingCharacters(*page);
    cursorBlinks_ = pageHasBlinkingCursor(*page);
    blinkingAreas_ = blinkingAreas(*page);
  } else {
    // The black frame has the text mode's size, so a text page that follows on the same output
    // needs only its differences drawn.
    frame_.widthPixels = Frame::kWidthPixels;
    frame_.heightPixels = Frame::kTextHeightPixels;
    frame_.pixels.assign(
        static_cast<std::size_t>(frame_.widthPixels * frame_.heightPixels),
        rgbOf(Color::Black));
    charactersBlink_ = false;
    cursorBlinks_ = false;
    blinkingAreas_.clear();
  }
  // The phase caches belong to the page presented before; left marked as ready, they would make
  // blink put that page's cells on this one.
  phaseRendered_.fill(false);
  phaseScaledReady_.fill(false);
  for (std::vector<std::uint32_t>& kept : phaseScaled_) {
    kept = {};
  }
  // A negative side would wrap to a huge count when cast to std::size_t below.
  size.widthPixels = std::max(size.widthPixels, 0);
  size.heightPixels = std::max(size.heightPixels, 0);
  // A change of mode shows up as a frame height other than the scaler's, 200 against 400, and
  // needs the scaler configured anew.
  const bool whole = whole_ || size != size_ ||
                     frame_.widthPixels != scaler_.pageWidthPixels() ||
                     frame_.heightPixels != scaler_.pageHeightPixels();
  whole_ = false;
  std::vector<PixelRect> changed;
  if (whole) {
    const std::size_t pixels = static_cast<std::size_t>(size.widthPixels) *
                               static_cast<std::size_t>(size.heightPixels);
    if (size != size_) {
      // New buffers, not resized ones: after a huge window the memory goes
      // back.
      scaled_ = std::vector<std::uint32_t>(pixels, rgbOf(Color::Black));
      rgba_ = std::vector<std::uint8_t>(
          format_ == PixelFormat::Rgba8888 ? pixels * kRgbaBytes : 0);
    } else {
      // Black bars around the 4:3 picture.
      std::fill(scaled_.begin(), scaled_.end(), rgbOf(Color::Black));
    }
    // The size must be stored before scaling, because scale and convert both take their row pitch
    // from size_.
    size_ = size;
    scaler_.configure(frame_.widthPixels, frame_.heightPixels,
                      letterbox(size_.widthPixels, size_.heightPixels));
    scale(frame_, scaler_.picture());
    // The rectangle covers the whole output rather than the picture, since the bars were filled
    // again too.
    changed.push_back(PixelRect{0, 0, size_.widthPixels, size_.heightPixels});
  } else {
    for (const PixelRect& area : changedAreas(shown_, frame_)) {
      const PixelRect out = scaler_.windowAreaOf(area);
      if (!isEmpty(out)) {
        scale(frame_, out);
        changed.push_back(out);
      }
    }
  }
  for (const PixelRect& area : changed) {
    convert(area);
  }
  // The swap comes last because the comparison and the scaling read both frames. The old frame's
  // buffer then serves the next render.
  std::swap(shown_, frame_);
  return changed;
}

std::vector<PixelRect> PixelPresenter::blink(const Screen* page,
                                             BlinkPhase phase,
                                             WindowSize size) {
  // These tests do not compare the page's contents: the caller must pass the page last presented.
  if (page == nullptr || whole_ || size != size_ ||
      shown_.widthPixels != scaler_.pageWidthPixels() ||
      shown_.heightPixels != scaler_.pageHeightPixels()) {
    return present(page, phase, size);
  }
  const BlinkPhase before = phase_;
  phase_ = phase;
  const std::size_t index = phaseIndex(phase);
  Frame& rendered = phaseFrames_[index];
  // Each phase is rendered once per presented page; later edges into it reuse the frame.
  if (!phaseRendered_[index]) {
    renderPage(*page, phase, rendered);
    phaseRendered_[index] = true;
  }
  // shown_ has to follow the output, since the next present finds its differences against it and
  // the scaling below reads from it.
  for (const PixelRect& cells : blinkingAreas_) {
    for (int y = cells.y; y < cells.y + cells.heightPixels; ++y) {
      const auto from =
          static_cast<std::ptrdiff_t>(y) * rendered.widthPixels + cells.x;
      std::copy_n(rendered.pixels.begin() + from, cells.widthPixels,
                  shown_.pixels.begin() + from);
    }
  }
  // At the cursor's own edges the characters stay as they are: only the
  // cursor's area (the last) is sent. Its cell may blink too, so at the
  // characters' edges every area is.
  const bool charactersChanged =
      before.charactersShown != phase.charactersShown;
  const bool cursorChanged = before.cursorShown != phase.cursorShown;
  // With three areas, an edge of a blinking cursor alone selects index 2, while an edge of the
  // characters selects 0, 1 and 2.
  const auto changes = [&](std::size_t area) {
    return charactersChanged || (cursorBlinks_ && cursorChanged &&
                                 area + 1 == blinkingAreas_.size());
  };
  // The output's pixels of the areas in this phase: scaled the first time,
  // then kept (unless they would take much memory), since scaling a large
  // output costs more than the copy.
  std::vector<std::uint32_t>& kept = phaseScaled_[index];
  const bool keptReady = phaseScaledReady_[index];
  std::size_t keptPixels = 0;
  std::vector<PixelRect> changed;
  for (std::size_t i = 0; i < blinkingAreas_.size(); ++i) {
    const PixelRect area = scaler_.windowAreaOf(blinkingAreas_[i]);
    if (isEmpty(area)) {
      continue;
    }
    const auto areaPixels = static_cast<std::size_t>(area.widthPixels) *
                            static_cast<std::size_t>(area.heightPixels);
    if (!keptReady) {
      // Every area, so that all can be kept.
      scale(shown_, area);
    } else if (changes(i)) {
      for (int y = 0; y < area.heightPixels; ++y) {
        std::copy_n(
            kept.begin() + static_cast<std::ptrdiff_t>(
                               keptPixels +
                               static_cast<std::size_t>(y) *
                                   static_cast<std::size_t>(area.widthPixels)),
            area.widthPixels,
            scaled_.begin() +
                static_cast<std::ptrdiff_t>(area.y + y) * size_.widthPixels +
                area.x);
      }
    }
    // The kept areas lie end to end, so the offset moves on even past an area that is not copied.
    // After a first area of 16x20 pixels, the second starts at 320.
    keptPixels += areaPixels;
    if (!keptReady || changes(i)) {
      changed.push_back(area);
    }
  }
  // On this path the list holds every area that is not empty, in loop order, which is the order
  // the offsets above count on.
  if (!keptReady) {
    keepScaledAreas(index, changed);
  }
  for (const PixelRect& area : changed) {
    convert(area);
  }
  return changed;
}

void PixelPresenter::keepScaledAreas(std::size_t index,
                                     const std::vector<PixelRect>& areas) {
  // Saved once every area is scaled: a border pixel two areas share is
  // right only then.
  std::vector<std::uint32_t>& kept = phaseScaled_[index];
  kept.clear();
  for (const PixelRect& area : areas) {
    for (int y = area.y; y < area.y + area.heightPixels; ++y) {
      const auto row = scaled_.begin() +
                       static_cast<std::ptrdiff_t>(y) * size_.widthPixels +
                       area.x;
      kept.insert(kept.end(), row, row + area.widthPixels);
    }
  }
  // The limit is 1,048,576 pixels, or 4 MiB, for one phase. Above it the flag stays false, and
  // blink scales the areas again at each edge.
  phaseScaledReady_[index] = kept.size() <= kMostKeptPixels;
  if (!phaseScaledReady_[index]) {
    kept = {};
  }
}

// A flag that differs counts only if the page has something that follows it, so a page with
// nothing blinking gives false for every phase.
bool PixelPresenter::changesAt(BlinkPhase phase) const {
  return (charactersBlink_ &&
          phase.charactersShown != phase_.charactersShown) ||
         (cursorBlinks_ && phase.cursorShown != phase_.cursorShown);
}

Nanos PixelPresenter::nextChange(Nanos sinceStart) const {
  return nextBlinkEdge(sinceStart, charactersBlink_, cursorBlinks_);
}

// The pointer is good only until present meets a new size and replaces the buffers. The Xrgb8888
// words are in the machine's own byte order.
const std::uint8_t* PixelPresenter::pixels() const {
  if (format_ == PixelFormat::Rgba8888) {
    return rgba_.data();
  }
  return reinterpret_cast<const std::uint8_t*>(scaled_.data());
}

// Both formats take four bytes a pixel, so a row of 1280 pixels is 5120 bytes.
int PixelPresenter::pitchBytes() const {
  return size_.widthPixels * static_cast<int>(format_ == PixelFormat::Rgba8888
                                                  ? kRgbaBytes
                                                  : sizeof(std::uint32_t));
}

void PixelPresenter::scale(const Frame& frame, const PixelRect& area) {
  scaler_.scale(frame, area, scaled_.data(), size_.widthPixels);
  // The test keeps a negative side from wrapping into a huge addition to the count.
  if (!isEmpty(area)) {
    scaledPixels_ += static_cast<std::size_t>(area.widthPixels) *
                     static_cast<std::size_t>(area.heightPixels);
  }
}

// This must run after the area is scaled, as it reads scaled_. For Xrgb8888 rgba_ is empty, and
// pixels() hands out scaled_ directly.
void PixelPresenter::convert(const PixelRect& area) {
  if (format_ != PixelFormat::Rgba8888) {
    return;
  }
  for (int y = area.y; y < area.y + area.heightPixels; ++y) {
    // In an output 100 pixels wide, the pixel at x 10, y 2 has index 210 and starts at byte 840.
    const std::size_t at = static_cast<std::size_t>(y) *
                               static_cast<std::size_t>(size_.widthPixels) +
                           static_cast<std::size_t>(area.x);
    writeRgba(&scaled_[at], static_cast<std::size_t>(area.widthPixels),
              &rgba_[at * kRgbaBytes]);
  }
}

}  // namespace orvak
