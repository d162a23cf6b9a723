#include "platform/window/WindowDevice.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "platform/ProgramEnd.h"
#include "platform/core/ToneQueue.h"
#include "platform/window/KeyMap.h"
#include "platform/window/Palette.h"
#include "platform/window/Screenshot.h"
#include "platform/window/StaleWakeupFilter.h"
#include "platform/window/WindowGeometry.h"

namespace orvak {

namespace {

constexpr const char* kTitle = "ORVAK 9";
// Only the desktop's own drivers: without a display the game goes to the
// terminal instead of taking over the console with KMS or drawing
// off-screen. Wayland is tried only where a compositor announces itself
// and its socket can be found (a relative socket name lives in
// XDG_RUNTIME_DIR; without it the Wayland library complains on stderr), so
// that a machine without one reports nothing but the game's own line.
// A driver named in SDL_VIDEODRIVER still wins over this.
const char* desktopVideoDrivers() {
  const char* socket = std::getenv("WAYLAND_DISPLAY");
  const bool reachable =
      socket != nullptr &&
      (socket[0] == '/' || std::getenv("XDG_RUNTIME_DIR") != nullptr);
  return reachable ? "x11,wayland" : "x11";
}
constexpr std::int64_t kNanosPerMilli = 1'000'000;

// A wait in whole milliseconds for SDL, rounded up so that waking early
// never turns into a spin of zero-length waits.
int waitMillis(Nanos wait) {
  const std::int64_t millis =
      (wait.count() + kNanosPerMilli - 1) / kNanosPerMilli;
  return static_cast<int>(std::clamp<std::int64_t>(millis, 1, INT_MAX));
}

}  // namespace

std::unique_ptr<WindowDevice> WindowDevice::open() {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, desktopVideoDrivers());
  // A text game waits long at its prompts; the desktop may blank meanwhile.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  auto wakeupFilter = std::make_unique<StaleWakeupFilter>();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    return nullptr;
  }
  // On X the window's pixels go straight to the server (shared memory),
  // rect by rect: a blink then sends one cell rather than a whole frame
  // through a GL stack that may be running on the processor.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver != nullptr && std::string_view(driver) == "x11") {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  SDL_Rect desktop{0, 0, kBaseWindowSize.widthPixels,
                   kBaseWindowSize.heightPixels};
  if (SDL_GetDisplayUsableBounds(0, &desktop) != 0) {
    SDL_GetDisplayBounds(0, &desktop);
  }
  const WindowSize size = defaultWindowSize(desktop.w, desktop.h);
  SDL_Window* window = SDL_CreateWindow(
      kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.widthPixels,
      size.heightPixels, SDL_WINDOW_RESIZABLE);
  if (window == nullptr || SDL_GetWindowSurface(window) == nullptr) {
    if (window != nullptr) {
      SDL_DestroyWindow(window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  return std::unique_ptr<WindowDevice>(
      new WindowDevice(window, std::move(wakeupFilter)));
}

WindowDevice::WindowDevice(SDL_Window* window,
                           std::unique_ptr<StaleWakeupFilter> wakeupFilter)
    : wakeupFilter_(std::move(wakeupFilter)),
      audio_(openAudioOutput(Synthesis::SmallSpeaker)),
      window_(window),
      opened_(std::chrono::steady_clock::now()) {
  SDL_SetWindowMinimumSize(window, kBaseWindowSize.widthPixels / 4,
                           kBaseWindowSize.heightPixels / 4);
  SDL_StartTextInput();
  // The window's first picture: black until the game presents its page.
  draw();
}

WindowDevice::~WindowDevice() {
  // The sound stops first, then the picture goes.
  audio_.reset();
  SDL_StopTextInput();
  SDL_DestroyWindow(window_);
  // The wake-up filter goes only after this, with the members.
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Nanos WindowDevice::sinceOpened() const {
  return std::chrono::duration_cast<Nanos>(std::chrono::steady_clock::now() -
                                           opened_);
}

void WindowDevice::present(const Screen& /*screen*/) {
  presentPending_ = true;
  if (sinceOpened() - lastDraw_ >= kFrameInterval) {
    draw();
  }
}

std::optional<Key> WindowDevice::waitKey(Nanos deadline) {
  endedOnAwaitedKey_ = false;
  for (;;) {
    SDL_Event event;
    while (keys_.empty() && SDL_PollEvent(&event) != 0) {
      handle(event);
    }
    if (!keys_.empty()) {
      const Key key = keys_.front();
      keys_.pop_front();
      endedOnAwaitedKey_ = deadline == kForever;
      return key;
    }
    const Nanos now = this->now();
    const bool waiting = now < deadline;
    if (redrawWanted_ || blinkEdgePassed() ||
        (presentPending_ &&
         (waiting || sinceOpened() - lastDraw_ >= kFrameInterval))) {
      draw();
    } else if (exposed_) {
      exposed_ = false;
      SDL_UpdateWindowSurface(window_);
    }
    if (!waiting) {
      return std::nullopt;
    }
    Nanos wait = deadline == kForever ? kForever : deadline - now;
    const Nanos shown = sinceOpened();
    const Nanos edge = nextBlinkEdge(shown, charactersBlink_, cursorBlinks_);
    if (edge != kForever) {
      wait = std::min(wait, edge - shown);
    }
    const int got = wait == kForever
                        ? SDL_WaitEvent(&event)
                        : SDL_WaitEventTimeout(&event, waitMillis(wait));
    if (got != 0) {
      handle(event);
    }
  }
}

void WindowDevice::afterProgram(const Screen& page,
                                const RunResult& result) {
  if (!result.fault.empty() || closed_ || endedOnAwaitedKey_ ||
      pageIsBlank(page)) {
    return;
  }
  // Keys typed before the end would dismiss the page unseen.
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_KEYDOWN, SDL_TEXTINPUT);
  keys_.clear();
  draw();
  try {
    waitKey(kForever);
  } catch (const ProgramEnd&) {
    // Closing the window ends the hold as well.
  }
}

void WindowDevice::handle(const SDL_Event& event) {
  const bool dropText = dropNextText_;
  dropNextText_ = false;
  switch (event.type) {
    case SDL_QUIT:
      closeWindow();
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          closeWindow();
        case SDL_WINDOWEVENT_EXPOSED:
          // The window's pixels are still ours: they are only sent
          // again.
          exposed_ = true;
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          redrawWanted_ = true;
          break;
        default:
          break;
      }
      break;
    case SDL_KEYDOWN:
      handleKeyDown(event.key);
      break;
    case SDL_TEXTINPUT:
      if (!dropText) {
        for (const Key key : text_.keysOf(event.text.text)) {
          keys_.push_back(key);
        }
      }
      break;
    default:
      break;
  }
}

void WindowDevice::handleKeyDown(const SDL_KeyboardEvent& event) {
  const KeyDownMeaning meaning =
      keyDownMeaning(event.keysym.sym, event.keysym.mod);
  switch (meaning.action) {
    case KeyDownAction::Deliver:
      keys_.push_back(meaning.key);
      // The same press may also bring text (Alt+A brings an "a"); the key
      // already said what it means.
      dropNextText_ = true;
      break;
    case KeyDownAction::Screenshot:
      if (event.repeat == 0) {
        takeScreenshot();
      }
      break;
    case KeyDownAction::ToggleFullscreen:
      if (event.repeat == 0) {
        toggleFullscreen();
      }
      break;
    case KeyDownAction::AwaitText:
    case KeyDownAction::Ignore:
      break;
  }
}

void WindowDevice::closeWindow() {
  closed_ = true;
  tones().silence();
  throw ProgramEnd{0};
}

void WindowDevice::toggleFullscreen() {
  const bool fullscreen =
      (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_,
                          fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  redrawWanted_ = true;
}

void WindowDevice::takeScreenshot() {
  if (page() == nullptr) {
    return;
  }
  // The page itself: blinking characters lit, no cursor.
  Frame shot;
  renderPage(*page(), BlinkPhase{}, shot, /*showCursor=*/false);
  // Nothing is shown in the game; a failure (a read-only folder) is as
  // silent as success.
  saveScreenshot(shot, ".");
}

bool WindowDevice::blinkEdgePassed() const {
  if (!charactersBlink_ && !cursorBlinks_) {
    return false;
  }
  const BlinkPhase phase = blinkPhaseAt(sinceOpened());
  return (charactersBlink_ &&
          phase.charactersShown != drawnPhase_.charactersShown) ||
         (cursorBlinks_ && phase.cursorShown != drawnPhase_.cursorShown);
}

void WindowDevice::copyToWindow(SDL_Surface* surface, const PixelRect& area) {
  if (area.widthPixels <= 0 || area.heightPixels <= 0) {
    return;
  }
  const bool locked = SDL_MUSTLOCK(surface);
  if (locked && SDL_LockSurface(surface) != 0) {
    return;
  }
  auto* target =
      static_cast<std::uint8_t*>(surface->pixels) +
      static_cast<std::ptrdiff_t>(area.y) * surface->pitch +
      static_cast<std::ptrdiff_t>(area.x) * surface->format->BytesPerPixel;
  const std::uint32_t* source =
      &scaled_[static_cast<std::size_t>(area.y) *
                   static_cast<std::size_t>(scaledWidth_) +
               static_cast<std::size_t>(area.x)];
  SDL_ConvertPixels(area.widthPixels, area.heightPixels, SDL_PIXELFORMAT_RGB888,
                    source,
                    scaledWidth_ * static_cast<int>(sizeof(std::uint32_t)),
                    surface->format->format, target, surface->pitch);
  if (locked) {
    SDL_UnlockSurface(surface);
  }
}

void WindowDevice::draw() {
  presentPending_ = false;
  lastDraw_ = sinceOpened();
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) {
    return;
  }
  if (page() != nullptr) {
    drawnPhase_ = blinkPhaseAt(lastDraw_);
    renderPage(*page(), drawnPhase_, frame_);
    charactersBlink_ = pageHasBlinkingCharacters(*page());
    cursorBlinks_ = pageHasBlinkingCursor(*page());
  } else {
    frame_.widthPixels = Frame::kWidthPixels;
    frame_.heightPixels = Frame::kTextHeightPixels;
    frame_.pixels.assign(
        static_cast<std::size_t>(frame_.widthPixels * frame_.heightPixels),
        rgbOf(Color::Black));
  }
  const bool whole = redrawWanted_ || surface->w != scaledWidth_ ||
                     surface->h != scaledHeight_ ||
                     frame_.widthPixels != scaler_.pageWidthPixels() ||
                     frame_.heightPixels != scaler_.pageHeightPixels();
  redrawWanted_ = false;
  // After exposure the whole window is sent again, not only what changed.
  const bool resend = exposed_;
  exposed_ = false;
  if (whole) {
    scaledWidth_ = surface->w;
    scaledHeight_ = surface->h;
    // Black bars around the 4:3 picture.
    scaled_.assign(static_cast<std::size_t>(scaledWidth_) *
                       static_cast<std::size_t>(scaledHeight_),
                   rgbOf(Color::Black));
    scaler_.configure(frame_.widthPixels, frame_.heightPixels,
                      letterbox(scaledWidth_, scaledHeight_));
    scaler_.scale(frame_, scaler_.picture(), scaled_.data(), scaledWidth_);
    copyToWindow(surface, PixelRect{0, 0, scaledWidth_, scaledHeight_});
    SDL_UpdateWindowSurface(window_);
  } else {
    std::vector<SDL_Rect> rects;
    for (const PixelRect& changed : changedAreas(shown_, frame_)) {
      const PixelRect area = scaler_.windowAreaOf(changed);
      if (area.widthPixels <= 0 || area.heightPixels <= 0) {
        continue;
      }
      scaler_.scale(frame_, area, scaled_.data(), scaledWidth_);
      copyToWindow(surface, area);
      rects.push_back(
          SDL_Rect{area.x, area.y, area.widthPixels, area.heightPixels});
    }
    if (resend) {
      SDL_UpdateWindowSurface(window_);
    } else if (!rects.empty()) {
      SDL_UpdateWindowSurfaceRects(window_, rects.data(),
                                   static_cast<int>(rects.size()));
    }
  }
  std::swap(shown_, frame_);
}

}  // namespace orvak
