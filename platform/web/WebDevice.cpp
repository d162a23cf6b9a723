#include "platform/web/WebDevice.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <span>

#include "platform/ProgramEnd.h"
#include "platform/core/Screen.h"
#include "platform/page/PageRenderer.h"
#include "platform/page/PageShot.h"
#include "platform/web/WebPage.h"

namespace orvak {

namespace {

constexpr int kSilentRateHz = 48000;

int soundRate() {
  const int rate = webpage::sampleRate();
  return rate > 0 ? rate : kSilentRateHz;
}

}  // namespace

WebDevice::WebDevice()
    : playsTones_(webpage::sampleRate() > 0),
      sound_(soundRate(),
             [this](std::span<const std::int16_t> samples, std::int64_t first) {
               if (playsTones_) {
                 const Nanos due =
                     timeOfSamples(first, sound_.tones().sampleRateHz());
                 webpage::play(
                     samples.data(), static_cast<int>(samples.size()),
                     static_cast<double>(first),
                     openedMillis_ + static_cast<double>(due.count()) / 1e6);
               }
             }),
      openedMillis_(emscripten_get_now()) {
  reducedMotion_ = webpage::reducedMotion();
  sound_.onCut([] { webpage::cut(); });
  webpage::attach(this);
  draw(Nanos(0));
}

WebDevice::~WebDevice() {
  webpage::attach(nullptr);
}

Nanos WebDevice::now() {
  const double millis = emscripten_get_now() - openedMillis_;
  // Never backwards, whatever the browser's clock does.
  last_ = std::max(last_, Nanos(static_cast<std::int64_t>(millis * 1e6)));
  // Reading the clock makes the sound that is due.
  sound_.pump(last_);
  return last_;
}

ToneQueue& WebDevice::tones() {
  // The queue is brought up to the clock before the game looks at it or
  // pushes: a tone pushed into silence starts now, not where the last
  // sound ended.
  now();
  return sound_.tones();
}

const Screen* WebDevice::shownPage() const {
  return page_;
}

void WebDevice::present(const Screen& page) {
  page_ = &page;
  // Drawn when the game next waits: the browser shows nothing before.
  presentPending_ = true;
}

std::optional<Key> WebDevice::waitKey(Nanos deadline) {
  if (page_ == nullptr) {
    page_ = &Screen::blank();
  }
  bool yielded = false;
  for (;;) {
    if (!keys_.empty()) {
      const Key key = keys_.front();
      keys_.pop_front();
      return key;
    }
    const Nanos now = this->now();
    const bool waiting = now < deadline;
    // A poll gives the browser its turn only now and then, so that keys and
    // the picture keep up while the game works without waiting.
    if (!waiting && (yielded || !yields_.due(now))) {
      return std::nullopt;
    }
    awaitingKey_ = deadline == kForever;
    refresh(now);
    WakeUp wake{Nanos{0}};
    if (waiting) {
      wake = WakeUp{deadline - now};
      wake.at(nextVisibleBlink(now), now);
      // Nothing is pushed while the game sleeps: what sounds until the
      // deadline is made now, its end too.
      wake.at(sound_.pump(now, deadline), now);
    }
    sleep(wake.wait(), deadline == kForever);
    yielded = true;
    yields_.framed(this->now());
  }
}

Nanos WebDevice::nextVisibleBlink(Nanos now) const {
  // The reading view hides the canvas (the page keeps it a pixel in size):
  // nothing shows the blink, so nothing wakes for it.
  const Screen* page = shownPage();
  if (page == nullptr || webpage::canvasWidth() <= 1 ||
      webpage::canvasHeight() <= 1) {
    return kForever;
  }
  // The text cursor blinks on the page by itself (cursorMark).
  return reducedMotion_
             ? kForever
             : nextBlinkEdge(now, pageHasBlinkingCharacters(*page), false);
}

BlinkPhase WebDevice::canvasPhase(Nanos now) const {
  BlinkPhase phase = reducedMotion_ ? BlinkPhase{} : blinkPhaseAt(now);
  phase.cursorShown = false;  // the page's own element shows it
  const Screen* page = shownPage();
  if (page != nullptr && !pageHasBlinkingCursor(*page)) {
    phase.cursorShown = true;  // a steady cursor stays on the canvas
  }
  return phase;
}

void WebDevice::refresh(Nanos now) {
  if (presentPending_) {
    draw(now);
  } else if (shownPage() != nullptr && picture_.changesAt(canvasPhase(now))) {
    blit(picture_.blink(
        shownPage(), canvasPhase(now),
        WindowSize{webpage::canvasWidth(), webpage::canvasHeight()}));
  }
}

void WebDevice::draw(Nanos now) {
  presentPending_ = false;
  const WindowSize size{webpage::canvasWidth(), webpage::canvasHeight()};
  blit(picture_.present(shownPage(), canvasPhase(now), size));
  const std::optional<CursorMark> cursor =
      shownPage() != nullptr ? cursorMark(*shownPage(), size) : std::nullopt;
  if (cursor != cursor_) {
    cursor_ = cursor;
    if (cursor) {
      webpage::cursor(cursor->area.x, cursor->area.y, cursor->area.widthPixels,
                      cursor->area.heightPixels, cursor->rgb);
    } else {
      webpage::cursor(0, 0, 0, 0, 0);
    }
  }
  mirrorText();
  if (const Screen* page = shownPage(); page != nullptr) {
    webpage::reading(reading_->update(*page, awaitingKey_).c_str(),
                     page->bitmap().rowPixels(0));
  }
}

void WebDevice::blit(const std::vector<PixelRect>& changed) {
  const WindowSize size = picture_.size();
  for (const PixelRect& area : changed) {
    webpage::blit(picture_.pixels(), size.widthPixels, size.heightPixels,
                  area.x, area.y, area.widthPixels, area.heightPixels);
  }
}

void WebDevice::mirrorText() {
  const Screen* page = shownPage();
  std::string text;
  if (page != nullptr) {
    // The rows as they stand, in the characters the PC shows for their
    // bytes; trailing blank rows left out.
    for (int row = 1; row <= Screen::kRows; ++row) {
      for (const char byte : page->rowText(row)) {
        const std::string_view shown =
            codePage_.utf8(static_cast<std::uint8_t>(byte));
        text += shown.empty() ? std::string_view(" ") : shown;
      }
      text += '\n';
    }
    while (!text.empty() && text.back() == '\n') {
      text.pop_back();
    }
  }
  const std::string_view description =
      page != nullptr ? std::string_view(page->pictureDescription())
                      : std::string_view();
  if (text != mirrored_ || description != mirroredDescription_) {
    mirrored_ = text;
    mirroredDescription_ = description;
    webpage::mirror(mirrored_.c_str(), mirroredDescription_.c_str());
  }
}

void WebDevice::sleep(Nanos wait, bool forKey) {
  if (wait == kForever) {
    webpage::sleep(-1.0, forKey);
    return;
  }
  // Whole milliseconds, rounded up, so that waking early never turns into
  // a spin of zero-length waits.
  webpage::sleep(std::ceil(static_cast<double>(wait.count()) / 1e6), forKey);
}

void WebDevice::afterProgram(const Screen& page, const RunResult& result) {
  page_ = &page;
  presentPending_ = true;
  refresh(now());
  webpage::reading(reading_->finish(page).c_str(), page.bitmap().rowPixels(0));
  acceptingKeys_ = false;
  keys_.clear();
  if (!result.fault.empty()) {
    std::fprintf(stderr, "orvak9: %s\n", result.fault.c_str());
  }
  webpage::ended(result.status);
  // The last page stays, still blinking, until the player asks for a new
  // run; keys meanwhile go nowhere.
  playAgain_ = false;
  while (!playAgain_) {
    const Nanos now = this->now();
    refresh(now);
    const Nanos edge = nextVisibleBlink(now);
    sleep(edge == kForever ? kForever : edge - now, /*forKey=*/false);
  }
  acceptingKeys_ = true;
  page_ = nullptr;
  presentPending_ = true;
  reading_.emplace(view_);
}

PcKeyAction WebDevice::keyDown(const WebKeyEvent& event) {
  const PcKeyMeaning meaning = keyMap_.meaning(event);
  switch (meaning.action) {
    case PcKeyAction::Deliver:
      if (acceptingKeys_) {
        keys_.push_back(meaning.key);
      }
      break;
    case PcKeyAction::Screenshot:
      takeScreenshot();
      break;
    // The page does these itself (full screen needs the press's own
    // gesture, the mute button is the page's).
    case PcKeyAction::ToggleFullscreen:
    case PcKeyAction::ToggleMute:
    // The key map has typed the character already.
    case PcKeyAction::Type:
    case PcKeyAction::AltGraph:
    case PcKeyAction::Ignore:
      break;
  }
  return meaning.action;
}

void WebDevice::setReducedMotion(bool reduced) {
  reducedMotion_ = reduced;
}

void WebDevice::canvasLost() {
  picture_.invalidate();
  presentPending_ = true;
}

void WebDevice::takeScreenshot() const {
  const Screen* page = shownPage();
  if (page == nullptr) {
    return;
  }
  const Frame shot = screenshotOf(*page);
  std::vector<std::uint8_t> rgba(shot.pixels.size() * 4);
  writeRgba(shot.pixels.data(), shot.pixels.size(), rgba.data());
  webpage::saveImage(rgba.data(), shot.widthPixels, shot.heightPixels);
}

}  // namespace orvak

// What the browser side calls, with the device it was given by
// webpage::attach; it checks orvak_key_down's answers and the modifier
// bits against the numbers it was given there.
extern "C" {

EMSCRIPTEN_KEEPALIVE int orvak_key_down(orvak::WebDevice* device,
                                        const char* code,
                                        const char* key,
                                        int modifiers) {
  namespace page = orvak::webpage;
  if (device == nullptr) {
    return static_cast<int>(orvak::PcKeyAction::Ignore);
  }
  const orvak::WebKeyEvent event{
      .code = code,
      .key = key,
      .ctrl = (modifiers & page::kModifierCtrl) != 0,
      .shift = (modifiers & page::kModifierShift) != 0,
      .alt = (modifiers & page::kModifierAlt) != 0,
      .meta = (modifiers & page::kModifierMeta) != 0,
      .numLock = (modifiers & page::kModifierNumLock) != 0,
  };
  return static_cast<int>(device->keyDown(event));
}

EMSCRIPTEN_KEEPALIVE void orvak_canvas_lost(orvak::WebDevice* device) {
  if (device != nullptr) {
    device->canvasLost();
  }
}

EMSCRIPTEN_KEEPALIVE void orvak_screenshot(orvak::WebDevice* device) {
  if (device != nullptr) {
    device->takeScreenshot();
  }
}

EMSCRIPTEN_KEEPALIVE void orvak_reduced_motion(orvak::WebDevice* device,
                                               int reduced) {
  if (device != nullptr) {
    device->setReducedMotion(reduced != 0);
  }
}

// The play-again control: a new run.
EMSCRIPTEN_KEEPALIVE void orvak_play_again(orvak::WebDevice* device) {
  if (device != nullptr) {
    device->playAgain();
  }
}

}  // extern "C"
