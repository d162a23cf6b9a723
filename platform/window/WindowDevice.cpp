#include "platform/window/WindowDevice.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "platform/ProgramEnd.h"
#include "platform/core/ToneQueue.h"
#include "platform/page/WindowGeometry.h"
#include "platform/speech/ScreenReaderSetting.h"
#include "platform/speech/SpeechDispatcher.h"
#include "platform/window/KeyMap.h"
#include "platform/window/StaleWakeupFilter.h"
#include "platform/window/TakeScreenshot.h"
#include "platform/window/WindowPixels.h"
#include "platform/window/X11Window.h"

namespace orvak {

namespace {

constexpr std::string_view kTitle = "ORVAK 9";
constexpr std::string_view kHoldNote = "press a key to close";
constexpr std::string_view kScreenshotNote = "Screenshot saved";
constexpr std::string_view kNoScreenshotNote = "Screenshot not saved";
constexpr std::string_view kMutedNote = "Sound off";
constexpr std::string_view kUnmutedNote = "Sound on";
constexpr std::string_view kNoSoundNote = "No sound device";

// SDL's drivers that make a window no one can see (named in
// SDL_VIDEODRIVER): to the player that is no display at all.
bool showsWindows(std::string_view driver) {
  return driver != "dummy" && driver != "evdev" && driver != "offscreen";
}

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

std::unique_ptr<WindowDevice> WindowDevice::open(const WindowOptions& options) {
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
  if (driver == nullptr || !showsWindows(driver)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  if (std::string_view(driver) == "x11") {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  SDL_Rect desktop{0, 0, kBaseWindowSize.widthPixels,
                   kBaseWindowSize.heightPixels};
  if (SDL_GetDisplayUsableBounds(0, &desktop) != 0) {
    SDL_GetDisplayBounds(0, &desktop);
  }
  WindowSize size = defaultWindowSize(desktop.w, desktop.h);
  std::string shrunk;
  if (options.scale > 0) {
    const ScaledWindow scaled =
        scaledWindowSize(options.scale, desktop.w, desktop.h);
    size = scaled.size;
    if (scaled.shrunk) {
      shrunk = "orvak9: --scale " + std::to_string(options.scale) +
               " does not fit the desktop (" + std::to_string(desktop.w) + "x" +
               std::to_string(desktop.h) +
               "): the window opens at the largest size that fits, " +
               std::to_string(size.widthPixels) + "x" +
               std::to_string(size.heightPixels) + "\n";
    }
  }
  const PixelRect placed = windowPlacement(
      size, PixelRect{desktop.x, desktop.y, desktop.w, desktop.h});
  SDL_Window* window = SDL_CreateWindow(
      std::string(kTitle).c_str(), placed.x, placed.y, size.widthPixels,
      size.heightPixels, SDL_WINDOW_RESIZABLE);
  if (window == nullptr || SDL_GetWindowSurface(window) == nullptr) {
    if (window != nullptr) {
      SDL_DestroyWindow(window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  // A window manager puts its frame where the window was asked to go, and
  // the window below its title bar: the frame and the window are centred
  // together, so that the frame's foot stays on the desktop too. The
  // manager names its frame before it maps the window, so by now the news
  // waits in the queue: one pump reads it.
  WindowFrame frame;
  SDL_PumpEvents();
  if (SDL_GetWindowBordersSize(window, &frame.topPixels, &frame.leftPixels,
                               &frame.bottomPixels, &frame.rightPixels) == 0 &&
      frame.topPixels + frame.leftPixels + frame.bottomPixels +
              frame.rightPixels >
          0) {
    const PixelRect framed = windowPlacement(
        size, PixelRect{desktop.x, desktop.y, desktop.w, desktop.h}, frame);
    SDL_SetWindowPosition(window, framed.x, framed.y);
  }
  std::fputs(shrunk.c_str(), stderr);
  return std::unique_ptr<WindowDevice>(
      new WindowDevice(window, std::move(wakeupFilter), options));
}

WindowDevice::WindowDevice(SDL_Window* window,
                           std::unique_ptr<StaleWakeupFilter> wakeupFilter,
                           const WindowOptions& options)
    : wakeupFilter_(std::move(wakeupFilter)),
      audio_(openAudioOutputLater(
          Synthesis::SmallSpeaker,
          AudioLevel{.volumePercent = options.volumePercent,
                     .muted = options.mute})),
      window_(window),
      opened_(std::chrono::steady_clock::now()),
      screenshotsDir_(options.screenshotsDir),
      notes_(window, picture_) {
  startedMuted_ = options.mute;
  if (options.speak.value_or(screenReaderEnabled())) {
    voice_ = std::make_unique<Voice>(openSpeechDispatcher("orvak9"));
  }
  SDL_SetWindowMinimumSize(window, kMinimumWindowSize.widthPixels,
                           kMinimumWindowSize.heightPixels);
  SDL_StartTextInput();
  readDrawableSize();
  if (options.fullscreen) {
    setFullscreen(true);
  }
  // The window's first picture: black until the game presents its page.
  draw();
}

WindowDevice::~WindowDevice() {
  // A card still being tried is waited for, to say whether there was one.
  if (!startedMuted_) {
    audio_->awaitSettled();
  }
  noteSoundDevice();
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

void WindowDevice::present(const Screen& page) {
  page_ = &page;
  if (voice_) {
    voice_->presented(page);
  }
  presentPending_ = true;
  if (frames_.due(sinceOpened())) {
    draw();
  }
}

std::optional<Key> WindowDevice::waitKey(Nanos deadline) {
  if (page_ == nullptr) {
    page_ = &Screen::blank();
  }
  endedOnAwaitedKey_ = false;
  noteSoundDevice();
  if (voice_ && deadline == kForever) {
    voice_->awaitsKey(*page_);
  }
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
    notes_.expire(now);
    const bool waiting = now < deadline;
    if (redrawWanted_ || notes_.redrawWanted() ||
        (presentPending_ && (waiting || frames_.due(sinceOpened())))) {
      draw();
    } else if (blinkEdgePassed()) {
      drawBlinkingCells();
    } else if (exposed_) {
      exposed_ = false;
      SDL_UpdateWindowSurface(window_);
    }
    if (!waiting) {
      return std::nullopt;
    }
    WakeUp wake;
    wake.at(deadline, now);
    wake.at(notes_.titleNoteEnds(), now);
    wake.at(notes_.windowNoteEnds(), now);
    const Nanos shown = sinceOpened();
    wake.at(picture_.nextChange(shown), shown);
    const Nanos wait = wake.wait();
    const int got = wait == kForever
                        ? SDL_WaitEvent(&event)
                        : SDL_WaitEventTimeout(&event, waitMillis(wait));
    if (got != 0) {
      handle(event);
    }
  }
}

void WindowDevice::afterProgram(const Screen& page, const RunResult& result) {
  if (voice_ && result.fault.empty() && !closed_) {
    voice_->finish(page);
  }
  if (!result.fault.empty() || closed_ || endedOnAwaitedKey_ ||
      pageIsBlank(page)) {
    page_ = nullptr;
    return;
  }
  page_ = &page;
  // Keys typed before the end would dismiss the page unseen.
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_KEYDOWN, SDL_TEXTINPUT);
  keys_.clear();
  holding_ = true;
  notes_.holdTitle(kHoldNote);
  draw();
  notes_.noteOnWindow(kHoldNote, now());
  if (voice_) {
    voice_->note(kHoldNote);
  }
  try {
    waitKey(kForever);
  } catch (const ProgramEnd&) {
    // Closing the window ends the hold as well.
  }
  page_ = nullptr;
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
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          readDrawableSize();
          redrawWanted_ = true;
          break;
        default:
          break;
      }
      break;
    case SDL_KEYDOWN:
      if (holding_ && event.key.repeat != 0) {
        // A key held through the ending repeats on: only a key pressed
        // after it closes the window. Its text goes with it.
        dropNextText_ = true;
        break;
      }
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
  const PcKeyMeaning meaning =
      keyDownMeaning(event.keysym.sym, event.keysym.mod);
  switch (meaning.action) {
    case PcKeyAction::Deliver:
      if (voice_ && meaning.key == Key::of(KeyCode::Break)) {
        voice_->breakTyped();
      }
      keys_.push_back(meaning.key);
      // The same press may also bring text (Alt+A brings an "a"); the key
      // already said what it means.
      dropNextText_ = true;
      break;
    case PcKeyAction::Screenshot:
      if (event.repeat == 0) {
        takeScreenshot();
      }
      break;
    case PcKeyAction::ToggleFullscreen:
      if (event.repeat == 0) {
        setFullscreen(!fullScreen_.on(window_));
      }
      break;
    case PcKeyAction::ToggleMute:
      if (event.repeat == 0) {
        toggleMute();
      }
      break;
    case PcKeyAction::Type:  // it comes as text input
    case PcKeyAction::AltGraph:
    case PcKeyAction::Ignore:
      break;
  }
}

void WindowDevice::closeWindow() {
  closed_ = true;
  tones().silence();
  throw ProgramEnd{0};
}

void WindowDevice::setFullscreen(bool fullscreen) {
  if (fullScreen_.set(window_, fullscreen, drawable_)) {
    readDrawableSize();
    redrawWanted_ = true;
  }
}

void WindowDevice::readDrawableSize() {
  if (const std::optional<WindowSize> real = x11DrawableSize(window_)) {
    drawable_ = *real;
    return;
  }
  SDL_GetWindowSizeInPixels(window_, &drawable_.widthPixels,
                            &drawable_.heightPixels);
}

void WindowDevice::takeScreenshot() {
  if (page_ == nullptr) {
    return;
  }
  const bool saved = orvak::takeScreenshot(*page_, screenshotsDir_);
  note(saved ? kScreenshotNote : kNoScreenshotNote);
}

void WindowDevice::toggleMute() {
  // Started muted, the card is first tried now.
  audio_->awaitSettled();
  if (!audio_->playsTones()) {
    // Nothing plays either way: the key says so rather than pretend.
    sayNoSound();
    note(kNoSoundNote);
    return;
  }
  audio_->setMuted(!audio_->muted());
  note(audio_->muted() ? kMutedNote : kUnmutedNote);
}

void WindowDevice::note(std::string_view text) {
  notes_.note(text, now());
  if (voice_) {
    voice_->note(text);
  }
}

void WindowDevice::noteSoundDevice() {
  // A player who asked for silence is not told that there is none to
  // silence; the mute key tells them if they try it.
  if (!startedMuted_ && audio_->settled() && !audio_->playsTones()) {
    sayNoSound();
  }
}

void WindowDevice::sayNoSound() {
  if (!saidNoSound_) {
    saidNoSound_ = true;
    std::fputs("orvak9: no sound device; playing without sound\n", stderr);
  }
}

bool WindowDevice::blinkEdgePassed() const {
  return picture_.changesAt(blinkPhaseAt(sinceOpened()));
}

WindowSize WindowDevice::pictureSize(const SDL_Surface& surface) const {
  return WindowSize{std::min(surface.w, drawable_.widthPixels),
                    std::min(surface.h, drawable_.heightPixels)};
}

void WindowDevice::send(SDL_Surface* surface,
                        const std::vector<PixelRect>& changed) {
  std::vector<SDL_Rect> rects;
  for (const PixelRect& area : changed) {
    copyPicture(surface, picture_, area);
    rects.push_back(
        SDL_Rect{area.x, area.y, area.widthPixels, area.heightPixels});
  }
  const WindowSize size = picture_.size();
  const bool whole =
      changed.size() == 1 &&
      changed.front() == PixelRect{0, 0, size.widthPixels, size.heightPixels};
  notes_.drawAfterFrame(surface, changed, whole, rects);
  // After exposure the whole window is sent again, not only what changed.
  const bool resend = exposed_;
  exposed_ = false;
  if (whole || resend) {
    SDL_UpdateWindowSurface(window_);
  } else if (!rects.empty()) {
    SDL_UpdateWindowSurfaceRects(window_, rects.data(),
                                 static_cast<int>(rects.size()));
  }
}

void WindowDevice::draw() {
  presentPending_ = false;
  frames_.framed(sinceOpened());
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) {
    return;
  }
  if (redrawWanted_ || notes_.redrawWanted()) {
    picture_.invalidate();
    redrawWanted_ = false;
    notes_.drawn();
  }
  send(surface, picture_.present(page_, blinkPhaseAt(frames_.lastFrame()),
                                 pictureSize(*surface)));
}

void WindowDevice::drawBlinkingCells() {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  // A page presented since the last frame is drawn whole first.
  if (presentPending_ || surface == nullptr) {
    draw();
    return;
  }
  send(surface, picture_.blink(page_, blinkPhaseAt(sinceOpened()),
                               pictureSize(*surface)));
}

}  // namespace orvak
