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

namespace orvak {

namespace {

// The browser side: web/page.js sets up Module.page.
// clang-format off
EM_ASYNC_JS(void, pageSleep, (double millis, int forKey), {
  await Module.page.sleep(millis, forKey !== 0);
});
EM_JS(int, pageCanvasWidth, (), { return Module.page.canvasWidth(); });
EM_JS(int, pageCanvasHeight, (), { return Module.page.canvasHeight(); });
EM_JS(void, pageBlit, (const std::uint8_t* rgba, int width, int height,
                       int x, int y, int areaWidth, int areaHeight), {
  Module.page.blit(rgba, width, height, x, y, areaWidth, areaHeight);
});
EM_JS(int, pageSampleRate, (), { return Module.page.sampleRate(); });
EM_JS(void, pagePlay, (const std::int16_t* samples, int count, double first,
                       double dueMillis), {
  Module.page.play(samples, count, first, dueMillis);
});
EM_JS(void, pageCut, (), { Module.page.cut(); });
EM_JS(void, pageMirror, (const char* text, const char* description), {
  Module.page.mirror(UTF8ToString(text), UTF8ToString(description));
});
EM_JS(void, pageReading, (const char* update, const std::uint8_t* bitmap), {
  Module.page.reading(JSON.parse(UTF8ToString(update)), bitmap);
});
EM_JS(void, pageCursor, (int x, int y, int width, int height, int rgb), {
  Module.page.cursor(x, y, width, height, rgb);
});
EM_JS(void, pageEnded, (int status), { Module.page.ended(status); });
EM_JS(void, pageSaveImage, (const std::uint8_t* rgba, int width, int height), {
  Module.page.saveImage(rgba, width, height);
});
// clang-format on

constexpr int kSilentRateHz = 48000;

int soundRate() {
  const int rate = pageSampleRate();
  return rate > 0 ? rate : kSilentRateHz;
}

WebDevice* theDevice = nullptr;

}  // namespace

WebDevice::WebDevice()
    : playsTones_(pageSampleRate() > 0),
      sound_(soundRate(),
             [this](std::span<const std::int16_t> samples, std::int64_t first) {
               if (playsTones_) {
                 const Nanos due =
                     timeOfSamples(first, sound_.tones().sampleRateHz());
                 pagePlay(
                     samples.data(), static_cast<int>(samples.size()),
                     static_cast<double>(first),
                     openedMillis_ + static_cast<double>(due.count()) / 1e6);
               }
             }),
      openedMillis_(emscripten_get_now()) {
  theDevice = this;
  sound_.onCut([] { pageCut(); });
  draw(Nanos(0));
}

WebDevice::~WebDevice() {
  theDevice = nullptr;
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
    if (!waiting && (yielded || now - lastYield_ < kFrameInterval)) {
      return std::nullopt;
    }
    awaitingKey_ = deadline == kForever;
    refresh(now);
    Nanos wait{0};
    if (waiting) {
      wait = deadline - now;
      const Nanos edge = nextVisibleBlink(now);
      if (edge != kForever) {
        wait = std::min(wait, edge - now);
      }
      // Nothing is pushed while the game sleeps: what sounds until the
      // deadline is made now, its end too.
      const Nanos sound = sound_.pump(now, deadline);
      if (sound != kForever) {
        wait = std::min(wait, std::max(Nanos(0), sound - now));
      }
    }
    sleep(wait, deadline == kForever);
    yielded = true;
    lastYield_ = this->now();
  }
}

Nanos WebDevice::nextVisibleBlink(Nanos now) const {
  // The reading view hides the canvas (the page keeps it a pixel in size):
  // nothing shows the blink, so nothing wakes for it.
  const Screen* page = shownPage();
  if (page == nullptr || pageCanvasWidth() <= 1 || pageCanvasHeight() <= 1) {
    return kForever;
  }
  // The text cursor blinks on the page by itself (cursorMark).
  return nextBlinkEdge(now, pageHasBlinkingCharacters(*page), false);
}

BlinkPhase WebDevice::canvasPhase(Nanos now) const {
  BlinkPhase phase = blinkPhaseAt(now);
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
    blit(picture_.blink(shownPage(), canvasPhase(now),
                        WindowSize{pageCanvasWidth(), pageCanvasHeight()}));
  }
}

void WebDevice::draw(Nanos now) {
  presentPending_ = false;
  const WindowSize size{pageCanvasWidth(), pageCanvasHeight()};
  blit(picture_.present(shownPage(), canvasPhase(now), size));
  const std::optional<CursorMark> cursor =
      shownPage() != nullptr ? cursorMark(*shownPage(), size) : std::nullopt;
  if (cursor != cursor_) {
    cursor_ = cursor;
    if (cursor) {
      pageCursor(cursor->area.x, cursor->area.y, cursor->area.widthPixels,
                 cursor->area.heightPixels, static_cast<int>(cursor->rgb));
    } else {
      pageCursor(0, 0, 0, 0, 0);
    }
  }
  mirrorText();
  if (const Screen* page = shownPage(); page != nullptr) {
    pageReading(reading_->update(*page, awaitingKey_).c_str(),
                page->bitmap().rowPixels(0));
  }
}

void WebDevice::blit(const std::vector<PixelRect>& changed) {
  const WindowSize size = picture_.size();
  for (const PixelRect& area : changed) {
    pageBlit(picture_.pixels(), size.widthPixels, size.heightPixels, area.x,
             area.y, area.widthPixels, area.heightPixels);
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
    pageMirror(mirrored_.c_str(), mirroredDescription_.c_str());
  }
}

void WebDevice::sleep(Nanos wait, bool forKey) {
  if (wait == kForever) {
    pageSleep(-1.0, forKey ? 1 : 0);
    return;
  }
  // Whole milliseconds, rounded up, so that waking early never turns into
  // a spin of zero-length waits.
  pageSleep(std::ceil(static_cast<double>(wait.count()) / 1e6), forKey ? 1 : 0);
}

void WebDevice::afterProgram(const Screen& page, const RunResult& result) {
  page_ = &page;
  presentPending_ = true;
  refresh(now());
  pageReading(reading_->finish(page).c_str(), page.bitmap().rowPixels(0));
  acceptingKeys_ = false;
  keys_.clear();
  if (!result.fault.empty()) {
    std::fprintf(stderr, "orvak9: %s\n", result.fault.c_str());
  }
  pageEnded(result.status);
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
  pageSaveImage(rgba.data(), shot.widthPixels, shot.heightPixels);
}

}  // namespace orvak

// What the browser side calls. The page reads orvak_key_down's answer by
// these numbers.
static_assert(static_cast<int>(orvak::PcKeyAction::Deliver) == 0 &&
              static_cast<int>(orvak::PcKeyAction::Ignore) == 3 &&
              static_cast<int>(orvak::PcKeyAction::Screenshot) == 4 &&
              static_cast<int>(orvak::PcKeyAction::ToggleMute) == 5 &&
              static_cast<int>(orvak::PcKeyAction::ToggleFullscreen) == 6);
extern "C" {

EMSCRIPTEN_KEEPALIVE int orvak_key_down(const char* code,
                                        const char* key,
                                        int modifiers) {
  if (orvak::theDevice == nullptr) {
    return static_cast<int>(orvak::PcKeyAction::Ignore);
  }
  const orvak::WebKeyEvent event{
      .code = code,
      .key = key,
      .ctrl = (modifiers & 1) != 0,
      .shift = (modifiers & 2) != 0,
      .alt = (modifiers & 4) != 0,
      .meta = (modifiers & 8) != 0,
      .numLock = (modifiers & 16) != 0,
  };
  return static_cast<int>(orvak::theDevice->keyDown(event));
}

EMSCRIPTEN_KEEPALIVE void orvak_canvas_lost() {
  if (orvak::theDevice != nullptr) {
    orvak::theDevice->canvasLost();
  }
}

EMSCRIPTEN_KEEPALIVE void orvak_screenshot() {
  if (orvak::theDevice != nullptr) {
    orvak::theDevice->takeScreenshot();
  }
}

// The play-again control: a new run.
EMSCRIPTEN_KEEPALIVE void orvak_play_again() {
  if (orvak::theDevice != nullptr) {
    orvak::theDevice->playAgain();
  }
}

}  // extern "C"
