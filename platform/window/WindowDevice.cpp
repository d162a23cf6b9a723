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
#include "platform/window/Screenshot.h"
#include "platform/window/ScreenshotFolder.h"
#include "platform/window/StaleWakeupFilter.h"
#include "platform/window/WindowNote.h"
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
constexpr std::string_view kNoSoundNote = "No sound device";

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
bool overlaps(const PixelRect& a, const PixelRect& b) {
  return a.x < b.x + b.widthPixels && b.x < a.x + a.widthPixels &&
         a.y < b.y + b.heightPixels && b.y < a.y + a.heightPixels;
}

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
               std::to_string(desktop.h) + "): the window opens " +
               (scaled.scale > 0 ? "at --scale " + std::to_string(scaled.scale)
                                 : std::string("smaller")) +
               ", " + std::to_string(size.widthPixels) + "x" +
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
  std::fputs(shrunk.c_str(), stderr);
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
  // A player who asked for silence is not told that there is none to
  // silence; the mute key tells them if they try it.
  if (!audio_->playsTones() && !options.mute) {
    sayNoSound();
  }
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

void WindowDevice::present(const Screen& screen) {
  if (voice_) {
    voice_->presented(screen);
  }
  presentPending_ = true;
  if (sinceOpened() - lastDraw_ >= kFrameInterval) {
    draw();
  }
}

std::optional<Key> WindowDevice::waitKey(Nanos deadline) {
  endedOnAwaitedKey_ = false;
  if (voice_ && deadline == kForever && page() != nullptr) {
    voice_->awaitsKey(*page());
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
    if (now >= titleNoteEnds_) {
      titleNoteEnds_ = kForever;
      setTitle(plainTitle_);
    }
    if (now >= windowNoteEnds_) {
      windowNoteEnds_ = kForever;
      windowNote_.clear();
      if (SDL_Surface* surface = SDL_GetWindowSurface(window_)) {
        refreshNote(surface);
      }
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
    if (windowNoteEnds_ != kForever) {
      wait = std::min(wait, windowNoteEnds_ - now);
    }
    const Nanos shown = sinceOpened();
    const Nanos edge = picture_.nextChange(shown);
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
  if (voice_ && result.fault.empty() && !closed_) {
    voice_->finish(page);
  }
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
  noteOnWindow(kHoldNote);
  if (voice_) {
    voice_->note(kHoldNote);
  }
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
  setFullscreen(!coveringDesktop_ && (SDL_GetWindowFlags(window_) &
                                      SDL_WINDOW_FULLSCREEN_DESKTOP) == 0);
}

void WindowDevice::setFullscreen(bool fullscreen) {
  if (coveringDesktop_ && !fullscreen) {
    // Back to the window as it was.
    coveringDesktop_ = false;
    SDL_SetWindowBordered(window_, SDL_TRUE);
    SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
  } else if (fullscreen && x11GrantsFullscreen(window_) == false) {
    // No window manager to grant a full screen (SDL would take the window
    // for the whole screen while it stays as it was): the window itself
    // covers the desktop, with no border, and remembers where it was.
    SDL_Rect desktop{0, 0, 0, 0};
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &desktop) !=
        0) {
      return;
    }
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    windowed_.w = drawable_.widthPixels;
    windowed_.h = drawable_.heightPixels;
    coveringDesktop_ = true;
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, desktop.x, desktop.y);
    SDL_SetWindowSize(window_, desktop.w, desktop.h);
    SDL_RaiseWindow(window_);
  } else {
    SDL_SetWindowFullscreen(window_,
                            fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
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
  const Frame shot = screenshotOf(*page());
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
  if (!audio_->playsTones()) {
    // Nothing plays either way: the key says so rather than pretend.
    sayNoSound();
    noteInTitle(kNoSoundNote);
    return;
  }
  audio_->setMuted(!audio_->muted());
  noteInTitle(audio_->muted() ? kMutedNote : kUnmutedNote);
}

void WindowDevice::sayNoSound() {
  if (!saidNoSound_) {
    saidNoSound_ = true;
    std::fputs("orvak9: no sound device; playing without sound\n", stderr);
  }
}

void WindowDevice::noteInTitle(std::string_view note) {
  if (voice_) {
    voice_->note(note);
  }
  setTitle(titleWith(note));
  titleNoteEnds_ = now() + kTitleNoteTime;
  noteOnWindow(note);
}

void WindowDevice::noteOnWindow(std::string_view note) {
  windowNote_ = note;
  windowNoteEnds_ = now() + kTitleNoteTime;
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface != nullptr) {
    // A note before is covered by the page again first.
    refreshNote(surface);
  }
}

void WindowDevice::refreshNote(SDL_Surface* surface) {
  const WindowSize size = picture_.size();
  if (surface->w < size.widthPixels || surface->h < size.heightPixels) {
    // The window shrank since the last frame: the next one draws the note.
    redrawWanted_ = true;
    return;
  }
  std::vector<SDL_Rect> rects;
  const PixelRect before = noteArea_;
  if (before.widthPixels > 0) {
    copyPicture(surface, before);
    rects.push_back(
        SDL_Rect{before.x, before.y, before.widthPixels, before.heightPixels});
  }
  noteArea_ = PixelRect{};
  if (!windowNote_.empty()) {
    drawNote(surface, rects);
  }
  if (!rects.empty()) {
    SDL_UpdateWindowSurfaceRects(window_, rects.data(),
                                 static_cast<int>(rects.size()));
  }
}

void WindowDevice::drawNote(SDL_Surface* surface,
                            std::vector<SDL_Rect>& rects) {
  const WindowSize size = picture_.size();
  const PixelRect picture = letterbox(size.widthPixels, size.heightPixels);
  const Frame note = noteImage(windowNote_, noteGlyphScale(picture));
  const PixelRect placed = notePlacement(
      size, picture, WindowSize{note.widthPixels, note.heightPixels});
  // Only what lies on the window: a tiny window shows part of the note.
  noteArea_ =
      PixelRect{placed.x, placed.y,
                std::min(placed.widthPixels, size.widthPixels - placed.x),
                std::min(placed.heightPixels, size.heightPixels - placed.y)};
  if (noteArea_.widthPixels <= 0 || noteArea_.heightPixels <= 0) {
    noteArea_ = PixelRect{};
    return;
  }
  copyToWindow(surface, noteArea_,
               reinterpret_cast<const std::uint8_t*>(note.pixels.data()),
               note.widthPixels * static_cast<int>(sizeof(std::uint32_t)));
  rects.push_back(SDL_Rect{noteArea_.x, noteArea_.y, noteArea_.widthPixels,
                           noteArea_.heightPixels});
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
  return picture_.changesAt(blinkPhaseAt(sinceOpened()));
}

WindowSize WindowDevice::pictureSize(const SDL_Surface& surface) const {
  return WindowSize{std::min(surface.w, drawable_.widthPixels),
                    std::min(surface.h, drawable_.heightPixels)};
}

void WindowDevice::copyPicture(SDL_Surface* surface, const PixelRect& area) {
  if (area.widthPixels <= 0 || area.heightPixels <= 0) {
    return;
  }
  copyToWindow(surface, area,
               picture_.pixels() +
                   static_cast<std::ptrdiff_t>(area.y) * picture_.pitchBytes() +
                   static_cast<std::ptrdiff_t>(area.x) *
                       static_cast<std::ptrdiff_t>(sizeof(std::uint32_t)),
               picture_.pitchBytes());
}

void WindowDevice::copyToWindow(SDL_Surface* surface,
                                const PixelRect& area,
                                const std::uint8_t* source,
                                int pitchBytes) {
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
  SDL_ConvertPixels(area.widthPixels, area.heightPixels, SDL_PIXELFORMAT_RGB888,
                    source, pitchBytes, surface->format->format, target,
                    surface->pitch);
  if (locked) {
    SDL_UnlockSurface(surface);
  }
}

void WindowDevice::send(SDL_Surface* surface,
                        const std::vector<PixelRect>& changed) {
  std::vector<SDL_Rect> rects;
  bool noteCovered = false;
  for (const PixelRect& area : changed) {
    copyPicture(surface, area);
    rects.push_back(
        SDL_Rect{area.x, area.y, area.widthPixels, area.heightPixels});
    noteCovered = noteCovered || overlaps(area, noteArea_);
  }
  const WindowSize size = picture_.size();
  const bool whole =
      changed.size() == 1 &&
      changed.front() == PixelRect{0, 0, size.widthPixels, size.heightPixels};
  // The note stays on top of the page, and is placed anew for a new size.
  if (!windowNote_.empty() && (whole || noteCovered)) {
    drawNote(surface, rects);
  }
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
  lastDraw_ = sinceOpened();
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) {
    return;
  }
  if (redrawWanted_) {
    picture_.invalidate();
    redrawWanted_ = false;
  }
  send(surface, picture_.present(page(), blinkPhaseAt(lastDraw_),
                                 pictureSize(*surface)));
}

void WindowDevice::drawBlinkingCells() {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  // A page presented since the last frame is drawn whole first.
  if (presentPending_ || surface == nullptr) {
    draw();
    return;
  }
  send(surface, picture_.blink(page(), blinkPhaseAt(sinceOpened()),
                               pictureSize(*surface)));
}

}  // namespace orvak
