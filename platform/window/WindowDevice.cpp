#include "platform/window/WindowDevice.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <system_error>
#include <utility>

#include "platform/ProgramEnd.h"
#include "platform/core/ToneQueue.h"
#include "platform/page/Palette.h"
#include "platform/page/WindowGeometry.h"
#include "platform/window/BlinkAreas.h"
#include "platform/window/KeyMap.h"
#include "platform/window/Screenshot.h"
#include "platform/window/ScreenshotFolder.h"
#include "platform/window/StaleWakeupFilter.h"
#include "platform/window/X11Window.h"

namespace orvak {

namespace {

constexpr std::string_view kTitle = "ORVAK 9";
constexpr std::string_view kTitleSeparator = " \u2014 ";
constexpr std::string_view kHoldNote = "press a key to close";
constexpr std::string_view kScreenshotNote = "Screenshot saved";
constexpr std::string_view kNoScreenshotNote = "Screenshot not saved";
constexpr std::string_view kMutedNote = "Sound off";
constexpr std::string_view kUnmutedNote = "Sound on";
// The saved picture: the page on the 4:3 screen, in square pixels, as
// large as the window of a common desktop shows it.
constexpr WindowSize kScreenshotSize{1280, 960};
// Above this a scale asked for is no window anyone can show.
constexpr int kLargestScale = 16;

std::string titleWith(std::string_view note) {
  std::string title(kTitle);
  if (!note.empty()) {
    title += kTitleSeparator;
    title += note;
  }
  return title;
}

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
  WindowSize size{kBaseWindowSize.widthPixels * options.scale,
                  kBaseWindowSize.heightPixels * options.scale};
  if (options.scale <= 0 || options.scale > kLargestScale) {
    SDL_Rect desktop{0, 0, kBaseWindowSize.widthPixels,
                     kBaseWindowSize.heightPixels};
    if (SDL_GetDisplayUsableBounds(0, &desktop) != 0) {
      SDL_GetDisplayBounds(0, &desktop);
    }
    size = defaultWindowSize(desktop.w, desktop.h);
  }
  SDL_Window* window =
      SDL_CreateWindow(std::string(kTitle).c_str(), SDL_WINDOWPOS_CENTERED,
                       SDL_WINDOWPOS_CENTERED, size.widthPixels,
                       size.heightPixels, SDL_WINDOW_RESIZABLE);
  if (window == nullptr || SDL_GetWindowSurface(window) == nullptr) {
    if (window != nullptr) {
      SDL_DestroyWindow(window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  return std::unique_ptr<WindowDevice>(
      new WindowDevice(window, std::move(wakeupFilter), options));
}

WindowDevice::WindowDevice(SDL_Window* window,
                           std::unique_ptr<StaleWakeupFilter> wakeupFilter,
                           const WindowOptions& options)
    : wakeupFilter_(std::move(wakeupFilter)),
      audio_(openAudioOutput(Synthesis::SmallSpeaker,
                             AudioLevel{.volumePercent = options.volumePercent,
                                        .muted = options.mute})),
      window_(window),
      opened_(std::chrono::steady_clock::now()),
      screenshotsDir_(options.screenshotsDir),
      title_(kTitle),
      plainTitle_(kTitle) {
  if (!audio_->playsTones()) {
    std::fputs("orvak9: no sound device; playing without sound\n", stderr);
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
    if (now >= titleNoteEnds_) {
      titleNoteEnds_ = kForever;
      setTitle(plainTitle_);
    }
    const bool waiting = now < deadline;
    if (redrawWanted_ ||
        (presentPending_ &&
         (waiting || sinceOpened() - lastDraw_ >= kFrameInterval))) {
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
    Nanos wait = deadline == kForever ? kForever : deadline - now;
    if (titleNoteEnds_ != kForever) {
      wait = std::min(wait, titleNoteEnds_ - now);
    }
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

void WindowDevice::afterProgram(const Screen& page, const RunResult& result) {
  if (!result.fault.empty() || closed_ || endedOnAwaitedKey_ ||
      pageIsBlank(page)) {
    return;
  }
  // Keys typed before the end would dismiss the page unseen.
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_KEYDOWN, SDL_TEXTINPUT);
  keys_.clear();
  plainTitle_ = titleWith(kHoldNote);
  titleNoteEnds_ = kForever;
  setTitle(plainTitle_);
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
        toggleFullscreen();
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

void WindowDevice::toggleFullscreen() {
  setFullscreen((SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
                0);
}

void WindowDevice::setFullscreen(bool fullscreen) {
  const WindowSize before = drawable_;
  SDL_SetWindowFullscreen(window_,
                          fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  if (fullscreen && x11GrantsFullscreen(window_) == false) {
    // No window manager to grant it: SDL would take the window for the
    // whole screen while it stays as it was. It stays a window, and SDL
    // is told its size again.
    SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowSize(window_, before.widthPixels, before.heightPixels);
  }
  readDrawableSize();
  redrawWanted_ = true;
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
  if (page() == nullptr) {
    return;
  }
  // The page itself, blinking characters lit and no cursor, on the 4:3
  // screen in square pixels, so that every viewer shows it as the window
  // does.
  Frame rendered;
  renderPage(*page(), BlinkPhase{}, rendered, /*showCursor=*/false);
  Frame shot;
  shot.widthPixels = kScreenshotSize.widthPixels;
  shot.heightPixels = kScreenshotSize.heightPixels;
  shot.pixels.assign(static_cast<std::size_t>(shot.widthPixels) *
                         static_cast<std::size_t>(shot.heightPixels),
                     rgbOf(Color::Black));
  PageScaler scaler;
  scaler.configure(rendered.widthPixels, rendered.heightPixels,
                   PixelRect{0, 0, shot.widthPixels, shot.heightPixels});
  scaler.scale(rendered, scaler.picture(), shot.pixels.data(),
               shot.widthPixels);

  const std::optional<std::filesystem::path> folder =
      screenshotFolder(screenshotsDir_, systemFolders());
  std::optional<std::filesystem::path> saved;
  std::error_code made;
  if (folder) {
    std::filesystem::create_directories(*folder, made);
    saved = saveScreenshot(shot, *folder);
  }
  if (saved) {
    std::fprintf(stderr, "orvak9: screenshot saved as %s\n", saved->c_str());
  } else if (folder) {
    std::fprintf(stderr, "orvak9: no screenshot: cannot write into %s%s%s\n",
                 folder->c_str(), made ? ": " : "",
                 made ? made.message().c_str() : "");
  } else {
    std::fputs("orvak9: no screenshot: no home folder to save it in\n", stderr);
  }
  noteInTitle(saved ? kScreenshotNote : kNoScreenshotNote);
}

void WindowDevice::toggleMute() {
  audio_->setMuted(!audio_->muted());
  noteInTitle(audio_->muted() ? kMutedNote : kUnmutedNote);
}

void WindowDevice::noteInTitle(std::string_view note) {
  setTitle(titleWith(note));
  titleNoteEnds_ = now() + kTitleNoteTime;
}

void WindowDevice::setTitle(const std::string& title) {
  if (title != title_) {
    title_ = title;
    if (!x11SetTitle(window_, title_)) {
      SDL_SetWindowTitle(window_, title_.c_str());
    }
  }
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
    blinkingAreas_ = blinkingAreas(*page());
  } else {
    frame_.widthPixels = Frame::kWidthPixels;
    frame_.heightPixels = Frame::kTextHeightPixels;
    frame_.pixels.assign(
        static_cast<std::size_t>(frame_.widthPixels * frame_.heightPixels),
        rgbOf(Color::Black));
    blinkingAreas_.clear();
  }
  phaseRendered_.fill(false);
  phaseScaledReady_.fill(false);
  for (std::vector<std::uint32_t>& kept : phaseScaled_) {
    kept = {};
  }
  // The page is laid out for the window as it really is; SDL's surface
  // may be larger for a moment (a full screen asked for and refused).
  const int width = std::min(surface->w, drawable_.widthPixels);
  const int height = std::min(surface->h, drawable_.heightPixels);
  const bool whole = redrawWanted_ || width != scaledWidth_ ||
                     height != scaledHeight_ ||
                     frame_.widthPixels != scaler_.pageWidthPixels() ||
                     frame_.heightPixels != scaler_.pageHeightPixels();
  redrawWanted_ = false;
  // After exposure the whole window is sent again, not only what changed.
  const bool resend = exposed_;
  exposed_ = false;
  if (whole) {
    const std::size_t pixels = static_cast<std::size_t>(std::max(width, 0)) *
                               static_cast<std::size_t>(std::max(height, 0));
    if (width != scaledWidth_ || height != scaledHeight_) {
      // A new buffer, not a resized one: after a huge window the memory
      // goes back.
      scaled_ = std::vector<std::uint32_t>(pixels, rgbOf(Color::Black));
    } else {
      // Black bars around the 4:3 picture.
      std::fill(scaled_.begin(), scaled_.end(), rgbOf(Color::Black));
    }
    scaledWidth_ = width;
    scaledHeight_ = height;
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

void WindowDevice::drawBlinkingCells() {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  // A page presented since the last frame is drawn whole first.
  if (presentPending_ || page() == nullptr || surface == nullptr ||
      surface->w < scaledWidth_ || surface->h < scaledHeight_ ||
      shown_.widthPixels != scaler_.pageWidthPixels() ||
      shown_.heightPixels != scaler_.pageHeightPixels()) {
    draw();
    return;
  }
  const BlinkPhase before = drawnPhase_;
  drawnPhase_ = blinkPhaseAt(sinceOpened());
  const std::size_t index = (drawnPhase_.charactersShown ? 2U : 0U) +
                            (drawnPhase_.cursorShown ? 1U : 0U);
  Frame& phase = phaseFrames_[index];
  if (!phaseRendered_[index]) {
    renderPage(*page(), drawnPhase_, phase);
    phaseRendered_[index] = true;
  }
  for (const PixelRect& cells : blinkingAreas_) {
    for (int y = cells.y; y < cells.y + cells.heightPixels; ++y) {
      const auto from =
          static_cast<std::ptrdiff_t>(y) * phase.widthPixels + cells.x;
      std::copy_n(phase.pixels.begin() + from, cells.widthPixels,
                  shown_.pixels.begin() + from);
    }
  }
  // At the cursor's own edges the characters stay as they are: only the
  // cursor's area (the last) is sent. Its cell may blink too, so at the
  // characters' edges every area is.
  const bool charactersChanged =
      before.charactersShown != drawnPhase_.charactersShown;
  const bool cursorChanged = before.cursorShown != drawnPhase_.cursorShown;
  const auto changes = [&](std::size_t area) {
    return charactersChanged || (cursorBlinks_ && cursorChanged &&
                                 area + 1 == blinkingAreas_.size());
  };
  // The window's pixels of the areas in this phase: scaled the first time,
  // then kept (unless they would take much memory), since scaling a large
  // window costs more than the copy.
  std::vector<std::uint32_t>& kept = phaseScaled_[index];
  const bool keptReady = phaseScaledReady_[index];
  std::size_t keptPixels = 0;
  std::vector<SDL_Rect> rects;
  for (std::size_t i = 0; i < blinkingAreas_.size(); ++i) {
    const PixelRect area = scaler_.windowAreaOf(blinkingAreas_[i]);
    if (area.widthPixels <= 0 || area.heightPixels <= 0) {
      continue;
    }
    const auto areaPixels = static_cast<std::size_t>(area.widthPixels) *
                            static_cast<std::size_t>(area.heightPixels);
    if (!keptReady) {
      // Every area, so that all can be kept.
      scaler_.scale(shown_, area, scaled_.data(), scaledWidth_);
    } else if (changes(i)) {
      for (int y = 0; y < area.heightPixels; ++y) {
        std::copy_n(
            kept.begin() + static_cast<std::ptrdiff_t>(
                               keptPixels +
                               static_cast<std::size_t>(y) *
                                   static_cast<std::size_t>(area.widthPixels)),
            area.widthPixels,
            scaled_.begin() +
                static_cast<std::ptrdiff_t>(area.y + y) * scaledWidth_ +
                area.x);
      }
    }
    keptPixels += areaPixels;
    if (!keptReady || changes(i)) {
      rects.push_back(
          SDL_Rect{area.x, area.y, area.widthPixels, area.heightPixels});
    }
  }
  if (!keptReady) {
    // Saved once every area is scaled: a border pixel two areas share is
    // right only then.
    kept.clear();
    for (const SDL_Rect& area : rects) {
      for (int y = area.y; y < area.y + area.h; ++y) {
        const auto row = scaled_.begin() +
                         static_cast<std::ptrdiff_t>(y) * scaledWidth_ + area.x;
        kept.insert(kept.end(), row, row + area.w);
      }
    }
    phaseScaledReady_[index] = kept.size() <= kMostKeptPixels;
    if (!phaseScaledReady_[index]) {
      kept = {};
    }
  }
  for (const SDL_Rect& area : rects) {
    copyToWindow(surface, PixelRect{area.x, area.y, area.w, area.h});
  }
  if (!rects.empty()) {
    SDL_UpdateWindowSurfaceRects(window_, rects.data(),
                                 static_cast<int>(rects.size()));
  }
}

}  // namespace orvak
