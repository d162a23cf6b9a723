// orvak9 itself in a real X server (each case on one of its own, through
// tests/x-server): what the window shows, what typed keys do, and how the
// program ends. Every wait polls for a state with a bounded timeout;
// nothing asserts elapsed time.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "platform/Canvas.h"
#include "platform/Console.h"
#include "platform/Speaker.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/page/PageRenderer.h"
#include "platform/window/Screenshot.h"
#include "platform/window/WindowNote.h"
#include "presentation/TitleSequence.h"
#include "story/Story.h"
#include "tests/platform/window/PngSize.h"

// Last: Xlib defines macros such as None and Bool that clash with names in
// the headers above.
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "tests/platform/window/DesktopTestSupport.h"
#include "tests/support/HeadlessRun.h"

namespace orvak {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::seconds;

// Generous bounds: the sanitizer build runs several times slower.
constexpr auto kStartTimeout = seconds(30);
constexpr auto kStateTimeout = seconds(40);
constexpr auto kExitTimeout = seconds(20);

std::filesystem::path gamePath() {
  return ORVAK9_PATH;
}

// orvak9 started in its own folder, which is also its home (so that
// screenshots land there), killed if a test leaves it running.
class Game {
 public:
  // Absent: neither X nor Wayland named. WaylandUnreachable: a Wayland
  // socket named, but no XDG_RUNTIME_DIR to find it in.
  enum class Display { Present, Absent, WaylandUnreachable };

  // Variables set for the game on top of the test's own environment.
  using Environment = std::map<std::string, std::string>;

  explicit Game(Display display = Display::Present,
                const Environment& environment = {},
                const std::vector<std::string>& arguments = {}) {
    char pattern[] = "/tmp/orvak9-e2e-XXXXXX";
    if (mkdtemp(pattern) != nullptr) {
      folder_ = pattern;
    }
    int errorPipe[2];
    if (pipe(errorPipe) != 0) {
      return;
    }
    pid_ = fork();
    if (pid_ == 0) {
      if (chdir(folder_.c_str()) != 0) {
        _exit(127);
      }
      const int devNull = open("/dev/null", O_RDWR);
      dup2(devNull, STDIN_FILENO);
      dup2(devNull, STDOUT_FILENO);
      dup2(errorPipe[1], STDERR_FILENO);
      if (display != Display::Present) {
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
      }
      if (display == Display::WaylandUnreachable) {
        setenv("WAYLAND_DISPLAY", "wayland-0", 1);
        unsetenv("XDG_RUNTIME_DIR");
      }
      setenv("HOME", folder_.c_str(), 1);
      unsetenv("XDG_PICTURES_DIR");
      unsetenv("XDG_CONFIG_HOME");
      for (const auto& [name, value] : environment) {
        setenv(name.c_str(), value.c_str(), 1);
      }
      std::vector<char*> argv{const_cast<char*>("orvak9")};
      for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
      }
      argv.push_back(nullptr);
      execv(gamePath().c_str(), argv.data());
      _exit(127);
    }
    close(errorPipe[1]);
    errors_ = errorPipe[0];
  }

  ~Game() {
    if (pid_ > 0 && !status_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (errors_ >= 0) {
      close(errors_);
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  pid_t pid() const { return pid_; }
  const std::filesystem::path& folder() const { return folder_; }

  bool running() {
    poll();
    return !status_.has_value();
  }

  // The exit status once the program has ended by itself.
  std::optional<int> waitExit(Clock::duration timeout) {
    pollUntil([&] { return !running(); }, timeout);
    return status_;
  }

  // All the program has written to standard error so far. Read without
  // waiting, since a helper that the program started may still hold the
  // pipe open.
  std::string errors() {
    if (errors_ < 0) {
      return errorText_;
    }
    fcntl(errors_, F_SETFL, fcntl(errors_, F_GETFL) | O_NONBLOCK);
    char buffer[256];
    for (ssize_t got; (got = read(errors_, buffer, sizeof buffer)) > 0;) {
      errorText_.append(buffer, static_cast<std::size_t>(got));
    }
    return errorText_;
  }

  // The memory the process holds now (its resident set), in kilobytes.
  std::optional<long> residentKilobytes() const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    std::string line;
    while (std::getline(status, line)) {
      if (line.rfind("VmRSS:", 0) == 0) {
        return std::stol(line.substr(6));
      }
    }
    return std::nullopt;
  }

 private:
  void poll() {
    if (pid_ <= 0 || status_) {
      return;
    }
    int raw = 0;
    if (waitpid(pid_, &raw, WNOHANG) == pid_) {
      status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    }
  }

  std::filesystem::path folder_;
  pid_t pid_ = -1;
  int errors_ = -1;
  std::string errorText_;
  std::optional<int> status_;
};

// The X server, as the player's desktop: finds the game's window, looks at
// it, and closes or resizes it the way a window manager would.
class Desktop : public DesktopConnection {
 public:
  // The mapped top-level window of process `pid` whose title begins with
  // "ORVAK 9": a child of the root, or of a window manager's frame.
  std::optional<Window> findWindow(pid_t pid) {
    return findWindowBelow(DefaultRootWindow(display_), pid, 2);
  }

  // The window's title as the game set it (UTF-8).
  std::string title(Window window) {
    return property(window, "_NET_WM_NAME",
                    XInternAtom(display_, "UTF8_STRING", False), 256)
        .value_or("");
  }

  bool awaitTitle(Window window, const std::string& wanted) {
    return pollUntil([&] { return title(window) == wanted; }, kStateTimeout);
  }

  // The keyboard's auto-repeat, on, after `delayMillis` and then every
  // `intervalMillis`; the server's own rate comes back when the test ends.
  void repeatKeys(unsigned delayMillis, unsigned intervalMillis) {
    if (!savedRepeat_) {
      unsigned delay = 0;
      unsigned interval = 0;
      XkbGetAutoRepeatRate(display_, XkbUseCoreKbd, &delay, &interval);
      savedRepeat_ = std::pair(delay, interval);
    }
    XAutoRepeatOn(display_);
    XkbSetAutoRepeatRate(display_, XkbUseCoreKbd, delayMillis, intervalMillis);
    XSync(display_, False);
  }
  ~Desktop() {
    if (savedRepeat_ && display_ != nullptr) {
      XkbSetAutoRepeatRate(display_, XkbUseCoreKbd, savedRepeat_->first,
                           savedRepeat_->second);
      XSync(display_, False);
    }
  }

  // The size of the window's drawable as the server has it.
  std::optional<std::pair<int, int>> size(Window window) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display_, window, &attributes) == 0) {
      return std::nullopt;
    }
    return std::pair(attributes.width, attributes.height);
  }

  bool awaitSize(Window window, int width, int height) {
    return pollUntil([&] { return size(window) == std::pair(width, height); },
                     kStateTimeout);
  }

  // Where the window stands on the screen with what a window manager put
  // around it (its frame and title bar): the top-level window's rectangle
  // in the root's coordinates.
  std::optional<PixelRect> onScreen(Window window) {
    const Window root = DefaultRootWindow(display_);
    Window topLevel = window;
    for (;;) {
      Window rootOfTree = 0;
      Window parent = 0;
      Window* children = nullptr;
      unsigned count = 0;
      if (XQueryTree(display_, topLevel, &rootOfTree, &parent, &children,
                     &count) == 0) {
        return std::nullopt;
      }
      if (children != nullptr) {
        XFree(children);
      }
      if (parent == root || parent == 0) {
        break;
      }
      topLevel = parent;
    }
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display_, topLevel, &attributes) == 0) {
      return std::nullopt;
    }
    return PixelRect{attributes.x, attributes.y,
                     attributes.width + 2 * attributes.border_width,
                     attributes.height + 2 * attributes.border_width};
  }

  // The screen's own size.
  std::pair<int, int> screenSize() {
    return {DisplayWidth(display_, DefaultScreen(display_)),
            DisplayHeight(display_, DefaultScreen(display_))};
  }

  // Whether a window manager runs, as the desktop standard has it announce
  // itself.
  bool managed() {
    return property(DefaultRootWindow(display_), "_NET_SUPPORTING_WM_CHECK",
                    XA_WINDOW, 1)
        .has_value();
  }

  std::optional<Window> awaitWindow(pid_t pid) {
    std::optional<Window> window;
    pollUntil([&] { return (window = findWindow(pid)).has_value(); },
              kStartTimeout);
    return window;
  }

  // What the close button of a window manager does.
  void close(Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] =
        static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, window, False, NoEventMask, &event);
    XFlush(display_);
  }

  void resize(Window window, int width, int height) {
    XResizeWindow(display_, window, static_cast<unsigned>(width),
                  static_cast<unsigned>(height));
    XFlush(display_);
  }

 private:
  std::optional<std::pair<unsigned, unsigned>> savedRepeat_;

  std::optional<Window> findWindowBelow(Window parentWindow,
                                        pid_t pid,
                                        int depth) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    std::optional<Window> found;
    if (XQueryTree(display_, parentWindow, &root, &parent, &children, &count) ==
        0) {
      return found;
    }
    for (unsigned i = 0; i < count && !found; ++i) {
      if (isGameWindow(children[i], pid)) {
        found = children[i];
      } else if (depth > 1) {
        found = findWindowBelow(children[i], pid, depth - 1);
      }
    }
    if (children != nullptr) {
      XFree(children);
    }
    return found;
  }

  bool isGameWindow(Window window, pid_t pid) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display_, window, &attributes) == 0 ||
        attributes.map_state != IsViewable) {
      return false;
    }
    if (title(window).rfind("ORVAK 9", 0) != 0) {
      return false;
    }
    const std::optional<std::string> owner =
        property(window, "_NET_WM_PID", XA_CARDINAL, 1);
    unsigned long ownerPid = 0;
    if (!owner || owner->size() != sizeof ownerPid) {
      return false;
    }
    std::memcpy(&ownerPid, owner->data(), sizeof ownerPid);
    return static_cast<pid_t>(ownerPid) == pid;
  }

  // A property of `type` as its bytes (32-bit items come as longs, as Xlib
  // gives them), at most `mostLongs` of them; nullopt when not there.
  std::optional<std::string> property(Window window,
                                      const char* name,
                                      Atom type,
                                      long mostLongs) {
    Atom gotType = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::optional<std::string> bytes;
    if (XGetWindowProperty(display_, window, XInternAtom(display_, name, False),
                           0, mostLongs, False, type, &gotType, &format, &items,
                           &after, &data) == Success &&
        data != nullptr && gotType == type && (format == 8 || format == 32)) {
      const std::size_t itemBytes = format == 8 ? 1 : sizeof(long);
      bytes.emplace(reinterpret_cast<const char*>(data), items * itemBytes);
    }
    if (data != nullptr) {
      XFree(data);
    }
    return bytes;
  }
};

// Keys as the keyboard types them, through the X server's test extension.
bool xdotool(const std::string& arguments) {
  const std::string command = "xdotool " + arguments + " >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

bool typeInto(Window window, const std::string& xdotoolArguments) {
  return xdotool("windowfocus " + std::to_string(window)) &&
         xdotool(xdotoolArguments);
}

// Where page pixel (x, y) lands in the window: the window pixel under the
// middle of its scaled block, inside the 4:3 picture `left`, `top`,
// `width` x `height`.
struct Placement {
  int left;
  int top;
  int width;
  int height;
  int windowX(int x, int pageWidth) const {
    return left + static_cast<int>((x + 0.5) * width / pageWidth);
  }
  int windowY(int y, int pageHeight) const {
    return top + static_cast<int>((y + 0.5) * height / pageHeight);
  }
};

int luminance(std::uint32_t rgb) {
  return static_cast<int>(((rgb >> 16) & 0xFF) + ((rgb >> 8) & 0xFF) +
                          (rgb & 0xFF)) /
         3;
}

// Page pixels that the window shows wrongly: a lit pixel of the bitmap must
// come out light, a dark one far from any lit pixel dark (next to a line
// the sharp scaling may blend a little).
struct BitmapCheck {
  int wrongLit = 0;
  int wrongDark = 0;
  std::string firstWrong;
};

BitmapCheck checkBitmap(const Image& image,
                        const Bitmap& bitmap,
                        const Placement& place) {
  BitmapCheck check;
  for (int y = 0; y < Bitmap::kHeightPixels; ++y) {
    for (int x = 0; x < Bitmap::kWidthPixels; ++x) {
      const int light =
          luminance(image.at(place.windowX(x, 640), place.windowY(y, 200)));
      bool nearLit = false;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          nearLit = nearLit || bitmap.get(x + dx, y + dy);
        }
      }
      const bool wrong =
          bitmap.get(x, y) ? light < 128 : (!nearLit && light >= 64);
      if (!wrong) {
        continue;
      }
      (bitmap.get(x, y) ? check.wrongLit : check.wrongDark) += 1;
      if (check.firstWrong.empty()) {
        check.firstWrong = "page pixel (" + std::to_string(x) + ", " +
                           std::to_string(y) + ") shows luminance " +
                           std::to_string(light);
      }
    }
  }
  return check;
}

// Whether a window pixel shows a page colour, give or take the blending
// of the scaling.
bool sameColor(std::uint32_t want, std::uint32_t got) {
  constexpr int kTolerance = 24;
  bool same = true;
  for (int shift : {16, 8, 0}) {
    const int difference = static_cast<int>((want >> shift) & 0xFF) -
                           static_cast<int>((got >> shift) & 0xFF);
    same = same && std::abs(difference) <= kTolerance;
  }
  return same;
}

bool isCursorCell(const Screen& page, int row, int column) {
  return page.cursorVisible() && row == page.cursorRow() &&
         column == std::min(page.cursorColumn(), Screen::kColumns);
}

bool isBlinkingCell(const Screen& page, int row, int column) {
  return page.cell(row, column).color().blinks();
}

// Text-page pixels whose colour in the window differs from the expected
// frame, leaving out the cursor's cell and blinking cells, which change
// with the blink phase.
// With `interiorOnly`, pixels beside one of another colour are left out
// too: at a scale whose blocks do not fall on whole window pixels the
// window pixel looked at may mix in the neighbour.
bool besideOtherColor(const Frame& frame, int x, int y) {
  const std::uint32_t color = frame.at(x, y);
  return (x > 0 && frame.at(x - 1, y) != color) ||
         (x + 1 < frame.widthPixels && frame.at(x + 1, y) != color) ||
         (y > 0 && frame.at(x, y - 1) != color) ||
         (y + 1 < frame.heightPixels && frame.at(x, y + 1) != color);
}

int wrongTextPixels(const Image& image,
                    const Frame& expected,
                    const Screen& page,
                    const Placement& place,
                    std::string& firstWrong,
                    bool interiorOnly = false) {
  int wrong = 0;
  for (int y = 0; y < expected.heightPixels; ++y) {
    for (int x = 0; x < expected.widthPixels; ++x) {
      const int row = y / 16 + 1;
      const int column = x / 8 + 1;
      if (isCursorCell(page, row, column) ||
          isBlinkingCell(page, row, column) ||
          (interiorOnly && besideOtherColor(expected, x, y))) {
        continue;
      }
      const std::uint32_t want = expected.at(x, y);
      const std::uint32_t got =
          image.at(place.windowX(x, 640), place.windowY(y, 400));
      const bool same = sameColor(want, got);
      if (!same && wrong++ == 0) {
        char text[96];
        std::snprintf(text, sizeof text,
                      "page pixel (%d, %d): want %06X, window shows %06X", x, y,
                      want, got);
        firstWrong = text;
      }
    }
  }
  return wrong;
}

// Whether the blinking cells of `page` show lit (true) or dark (false) in
// the window: `lit` and `dark` are the page rendered in the two phases.
// Neither while a drawing is half sent.
std::optional<bool> blinkingLit(const Image& image,
                                const Frame& lit,
                                const Frame& dark,
                                const Screen& page,
                                const Placement& place) {
  bool asLit = true;
  bool asDark = true;
  for (int y = 0; y < lit.heightPixels; ++y) {
    for (int x = 0; x < lit.widthPixels; ++x) {
      const int row = y / 16 + 1;
      const int column = x / 8 + 1;
      if (!isBlinkingCell(page, row, column) ||
          isCursorCell(page, row, column)) {
        continue;
      }
      const std::uint32_t got =
          image.at(place.windowX(x, 640), place.windowY(y, 400));
      asLit = asLit && sameColor(lit.at(x, y), got);
      asDark = asDark && sameColor(dark.at(x, y), got);
    }
  }
  if (asLit == asDark) {
    return std::nullopt;
  }
  return asLit;
}

// The keys of `typed`, a line end being Enter.
std::vector<Key> keysOf(const std::string& typed) {
  std::vector<Key> keys;
  for (const char byte : typed) {
    keys.push_back(byte == '\n' ? Key::of(KeyCode::Enter)
                                : Key::typed(static_cast<std::uint8_t>(byte)));
  }
  return keys;
}

// The page the headless machine shows after the same keys, when the game
// next waits for one.
Screen headlessPage(const std::vector<Key>& keys) {
  HeadlessDevice device;
  for (const Key key : keys) {
    device.type(key);
  }
  Screen page;
  runHeadless(
      device,
      [](const Services& services) {
        Story story(services);
        story.run();
      },
      &page);
  return page;
}

// The title screen as the bitmap holds it when the pause begins.
Bitmap titleBitmap() {
  return titlePage().bitmap();
}

class WindowEndToEndTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(desktop_.connected())
        << "no X server: run through tests/x-server";
  }

  // Polls the window until its text page matches `expected` pixel for
  // pixel; `report` then says how far the last look was off.
  bool awaitPage(Window window,
                 const Frame& expected,
                 const Screen& page,
                 std::string& report,
                 const Placement& place = {0, 0, 1280, 960},
                 bool interiorOnly = false) {
    int wrong = 0;
    std::string firstWrong;
    const bool shown = pollUntil(
        [&] {
          const std::optional<Image> shot = desktop_.capture(window);
          if (!shot) {
            return false;
          }
          if (shot->width < place.left + place.width ||
              shot->height < place.top + place.height) {
            return false;
          }
          wrong = wrongTextPixels(*shot, expected, page, place, firstWrong,
                                  interiorOnly);
          return wrong == 0;
        },
        kStateTimeout);
    report = std::to_string(wrong) + " pixels differ, " + firstWrong;
    return shown;
  }

  // Polls the window until it shows the note `text`, pixel for pixel, where
  // a window of `size` puts it.
  bool awaitNote(Window window, std::string_view text, WindowSize size) {
    const PixelRect picture = letterbox(size.widthPixels, size.heightPixels);
    const Frame note = noteImage(text, noteGlyphScale(picture));
    const PixelRect area = notePlacement(
        size, picture, WindowSize{note.widthPixels, note.heightPixels});
    return pollUntil(
        [&] {
          const std::optional<Image> shot = desktop_.capture(window);
          if (!shot || shot->width != size.widthPixels ||
              shot->height != size.heightPixels) {
            return false;
          }
          for (int y = 0; y < area.heightPixels; ++y) {
            for (int x = 0; x < area.widthPixels; ++x) {
              if (shot->at(area.x + x, area.y + y) != note.at(x, y)) {
                return false;
              }
            }
          }
          return true;
        },
        kStateTimeout);
  }

  Desktop desktop_;
};

TEST_F(WindowEndToEndTest, TitleShowsTheShipWhereTheScaledBitmapPutsIt) {
  const Bitmap title = titleBitmap();
  ASSERT_GT(title.countSet(), 1000);
  Game game;
  const std::optional<Window> window = desktop_.awaitWindow(game.pid());
  ASSERT_TRUE(window) << "no window titled ORVAK 9 appeared";

  // On the 1366x1024 screen of the test server the largest 4:3 window in
  // 15/16 of it is 1280x960: each bitmap pixel is 2 wide and 4.8 high.
  std::optional<Image> shot = desktop_.capture(*window);
  ASSERT_TRUE(shot);
  ASSERT_EQ(shot->width, 1280);
  ASSERT_EQ(shot->height, 960);
  const Placement full{0, 0, 1280, 960};
  BitmapCheck check;
  const bool shipShown = pollUntil(
      [&] {
        shot = desktop_.capture(*window);
        if (!shot || shot->width != 1280 || shot->height != 960) {
          return false;
        }
        check = checkBitmap(*shot, title, full);
        return check.wrongLit == 0;
      },
      kStateTimeout);
  ASSERT_TRUE(shipShown) << check.wrongLit << " lit pixels missing, first "
                         << check.firstWrong;
  EXPECT_EQ(check.wrongDark, 0) << check.firstWrong;

  // The title stands for the three seconds of its pause only, which a
  // slow machine may spend on the captures below. The Pause key holds the
  // game inside that pause, the picture on the screen, until the next
  // ordinary key; it is pressed at once, the ship having only just shown.
  ASSERT_TRUE(typeInto(*window, "key Pause"));

  // Held in the title's pause: made wider than 4:3, the window shows the
  // same picture 800x600 between black bars, drawn again without the game
  // presenting anything new.
  desktop_.resize(*window, 1000, 600);
  const Placement boxed{100, 0, 800, 600};
  const bool redrawn = pollUntil(
      [&] {
        shot = desktop_.capture(*window);
        if (!shot || shot->width != 1000 || shot->height != 600) {
          return false;
        }
        check = checkBitmap(*shot, title, boxed);
        return check.wrongLit == 0 && check.wrongDark == 0;
      },
      kStateTimeout);
  ASSERT_TRUE(redrawn) << check.wrongLit << " lit and " << check.wrongDark
                       << " dark pixels wrong, first " << check.firstWrong;
  int litBars = 0;
  for (int y = 0; y < 600; y += 5) {
    for (const int x : {0, 50, 99, 900, 950, 999}) {
      litBars += luminance(shot->at(x, y)) > 0 ? 1 : 0;
    }
  }
  EXPECT_EQ(litBars, 0) << "the bars beside the picture are not black";
}

TEST_F(WindowEndToEndTest, TypedTextReachesTheReadAndClosingEndsWithZero) {
  const std::string typed = "HELLO";
  const Screen page = headlessPage(keysOf(typed));
  ASSERT_EQ(page.rowText(page.cursorRow()), "? HELLO");
  Frame expected;
  renderPage(page, BlinkPhase{}, expected);

  Game game;
  const std::optional<Window> window = desktop_.awaitWindow(game.pid());
  ASSERT_TRUE(window);
  // Typed during the title: held for the first read, the credits page.
  ASSERT_TRUE(typeInto(*window, "type --delay 30 " + typed));
  std::string report;
  ASSERT_TRUE(awaitPage(*window, expected, page, report))
      << "not the headless page: " << report;

  // Ctrl+F5 saves a picture of the page into the player's pictures
  // folder, not the current one; the title and standard error say so.
  ASSERT_TRUE(typeInto(*window, "key ctrl+F5"));
  const auto shotFile =
      game.folder() / "Pictures" / "ORVAK 9" / "orvak9-001.png";
  EXPECT_TRUE(pollUntil([&] { return std::filesystem::exists(shotFile); },
                        kStateTimeout));
  EXPECT_TRUE(desktop_.awaitTitle(*window, "ORVAK 9 \u2014 Screenshot saved"));
  EXPECT_TRUE(pollUntil(
      [&] {
        return game.errors().find(shotFile.string()) != std::string::npos;
      },
      kStateTimeout))
      << game.errors();
  EXPECT_FALSE(std::filesystem::exists(game.folder() / "orvak9-001.png"));
  // As the window shows it, in square pixels: 4:3.
  EXPECT_EQ(pngSize(shotFile), std::pair(1280, 960));
  // The window has no margin around its 4:3 page: the note is over the
  // page's foot.
  EXPECT_TRUE(awaitNote(*window, "Screenshot saved", {1280, 960}));
  // The note goes after a few seconds, and the page is whole again.
  EXPECT_TRUE(desktop_.awaitTitle(*window, "ORVAK 9"));
  ASSERT_TRUE(awaitPage(*window, expected, page, report)) << report;

  desktop_.close(*window);
  EXPECT_EQ(game.waitExit(kExitTimeout), std::optional<int>(0))
      << game.errors();
}

TEST_F(WindowEndToEndTest, AnEndingStaysOnTheScreenUntilAKeyThenEndsWithZero) {
  // Three continue pages, then no answer to the call: the first ending.
  const std::string typed = "\n\n\nN\n";
  const Screen page = headlessPage(keysOf(typed));
  ASSERT_NE(page.text().find("THE END"), std::string::npos);
  ASSERT_TRUE(pageHasBlinkingCharacters(page));
  Frame expected;
  renderPage(page, BlinkPhase{}, expected);
  Frame dark;
  renderPage(page, BlinkPhase{.charactersShown = false}, dark);

  Game game;
  const std::optional<Window> window = desktop_.awaitWindow(game.pid());
  ASSERT_TRUE(window);
  ASSERT_TRUE(
      typeInto(*window, "key --delay 30 Return Return Return shift+n Return"));
  std::string report;
  ASSERT_TRUE(awaitPage(*window, expected, page, report)) << report;
  // The page shows a moment before the game holds it, and keys that come
  // before the hold are thrown away as typed before the end. The banner
  // seen lit, dark and lit again spans a whole blink half period (16 frames
  // of 60 Hz) after it first showed; the game does nothing that long after
  // the banner but hold the page, redrawing it as it blinks.
  for (const bool lit : {true, false, true}) {
    std::optional<bool> shownLit;
    ASSERT_TRUE(pollUntil(
        [&] {
          const std::optional<Image> shot = desktop_.capture(*window);
          shownLit =
              shot ? blinkingLit(*shot, expected, dark, page, {0, 0, 1280, 960})
                   : std::nullopt;
          return shownLit == lit;
        },
        kStateTimeout))
        << "the banner never showed " << (lit ? "lit" : "dark");
  }
  EXPECT_TRUE(game.running()) << "the ending's page went away by itself";
  EXPECT_TRUE(
      desktop_.awaitTitle(*window, "ORVAK 9 \u2014 press a key to close"));

  ASSERT_TRUE(typeInto(*window, "key space"));
  EXPECT_EQ(game.waitExit(kExitTimeout), std::optional<int>(0))
      << game.errors();
}

TEST_F(WindowEndToEndTest, AKeyHeldThroughAnEndingLeavesItsPageHeld) {
  // Enter held down from the last answer on, as a stuck key is: it
  // repeats through the ending at a fast server rate, fifty times a second.
  // Only a key pressed after the ending closes the window.
  desktop_.repeatKeys(100, 20);
  Game game;
  const std::optional<Window> window = desktop_.awaitWindow(game.pid());
  ASSERT_TRUE(window);
  ASSERT_TRUE(typeInto(*window, "key --delay 30 Return Return Return shift+n"));
  ASSERT_TRUE(typeInto(*window, "keydown Return"));
  EXPECT_TRUE(
      desktop_.awaitTitle(*window, "ORVAK 9 \u2014 press a key to close"));
  // A second of the held key's repeats closes nothing.
  EXPECT_FALSE(pollUntil([&] { return !game.running(); }, seconds(1)))
      << "the held key closed the window: " << game.errors();
  ASSERT_TRUE(xdotool("keyup Return"));
  ASSERT_TRUE(typeInto(*window, "key space"));
  EXPECT_EQ(game.waitExit(kExitTimeout), std::optional<int>(0))
      << game.errors();
}

TEST_F(WindowEndToEndTest, CtrlBreakShowsTheNoticeAndTheNextKeyEndsWithZero) {
  const Screen readPage = headlessPage({});
  Frame atRead;
  renderPage(readPage, BlinkPhase{}, atRead);
  const Screen breakPage = headlessPage({Key::of(KeyCode::Break)});
  ASSERT_NE(breakPage.text().find("*Break*"), std::string::npos);
  Frame atBreak;
  renderPage(breakPage, BlinkPhase{}, atBreak);

  Game game;
  const std::optional<Window> window = desktop_.awaitWindow(game.pid());
  ASSERT_TRUE(window);
  std::string report;
  // At the first read, so that the key after the notice is not one that
  // the Break throws away as typed ahead.
  ASSERT_TRUE(awaitPage(*window, atRead, readPage, report)) << report;
  ASSERT_TRUE(typeInto(*window, "key ctrl+Pause"));
  ASSERT_TRUE(awaitPage(*window, atBreak, breakPage, report)) << report;
  ASSERT_TRUE(typeInto(*window, "key space"));
  // The notice asked for that key: no page is held after it.
  EXPECT_EQ(game.waitExit(kExitTimeout), std::optional<int>(0))
      << game.errors();
}

TEST_F(WindowEndToEndTest, ClosingDuringTheTitleSirenEndsAtOnceWithZero) {
  Game game;
  const std::optional<Window> window = desktop_.awaitWindow(game.pid());
  ASSERT_TRUE(window);
  desktop_.close(*window);
  EXPECT_EQ(game.waitExit(kExitTimeout), std::optional<int>(0))
      << game.errors();
  // The test's sound is SDL's dummy driver, which plays nothing: the game
  // says so, once.
  EXPECT_EQ(game.errors(), "orvak9: no sound device; playing without sound\n");
}

TEST_F(WindowEndToEndTest, WithoutDisplayOrTerminalItSaysSoInOneLine) {
  struct Case {
    const char* what;
    Game::Display display;
    Game::Environment environment;
  };
  // SDL's drivers that draw where no one sees: no display either.
  const Case kCases[] = {
      {"no display named", Game::Display::Absent, {}},
      {"Wayland unreachable", Game::Display::WaylandUnreachable, {}},
      {"SDL's dummy video",
       Game::Display::Present,
       {{"SDL_VIDEODRIVER", "dummy"}}},
      {"SDL's off-screen video",
       Game::Display::Present,
       {{"SDL_VIDEODRIVER", "offscreen"}}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    Game game(c.display, c.environment);
    EXPECT_EQ(game.waitExit(kExitTimeout), std::optional<int>(2));
    const std::string errors = game.errors();
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    EXPECT_EQ(errors.rfind("orvak9: ", 0), 0u) << errors;
  }
}

// The window's page at the first read, and after `typed` there.
struct ReadPage {
  explicit ReadPage(const std::string& typed = "")
      : page(headlessPage(keysOf(typed))) {
    renderPage(page, BlinkPhase{}, frame);
  }
  Screen page;
  Frame frame;
};

TEST_F(WindowEndToEndTest,
       AltEnterWithoutAWindowManagerCoversTheScreenAndBack) {
  ASSERT_FALSE(desktop_.managed());
  const ReadPage atRead;
  Game game;
  const std::optional<Window> window = desktop_.awaitWindow(game.pid());
  ASSERT_TRUE(window);
  std::string report;
  ASSERT_TRUE(awaitPage(*window, atRead.frame, atRead.page, report)) << report;
  const std::optional<PixelRect> windowed = desktop_.onScreen(*window);
  ASSERT_TRUE(windowed);

  // No one grants a full screen: the window itself covers the screen, the
  // page 4:3 in the middle of it. The key typed after each Alt+Enter shows
  // it has been acted on.
  const auto [width, height] = desktop_.screenSize();
  const PixelRect picture = letterbox(width, height);
  const ReadPage full("X");
  ASSERT_TRUE(typeInto(*window, "key alt+Return"));
  EXPECT_TRUE(desktop_.awaitSize(*window, width, height));
  EXPECT_EQ(desktop_.onScreen(*window), (PixelRect{0, 0, width, height}));
  ASSERT_TRUE(typeInto(*window, "type X"));
  ASSERT_TRUE(awaitPage(
      *window, full.frame, full.page, report,
      {picture.x, picture.y, picture.widthPixels, picture.heightPixels},
      /*interiorOnly=*/true))
      << report;

  // And back to the window as it was, where it was.
  const ReadPage back("XY");
  ASSERT_TRUE(typeInto(*window, "key alt+Return"));
  EXPECT_TRUE(desktop_.awaitSize(*window, 1280, 960));
  EXPECT_EQ(desktop_.onScreen(*window), windowed);
  ASSERT_TRUE(typeInto(*window, "type Y"));
  ASSERT_TRUE(awaitPage(*window, back.frame, back.page, report)) << report;
  desktop_.close(*window);
  EXPECT_EQ(game.waitExit(kExitTimeout), std::optional<int>(0))
      << game.errors();
}

// The scales asked for on this screen, and the window each opens: a scale
// too large opens the largest that fits, and one line says so. --mute, so
// that the dummy sound driver is not mentioned either.
struct ScaleCase {
  const char* scale;
  int width;
  int height;
  const char* said;
};

void expectScalesFit(Desktop& desktop, std::span<const ScaleCase> cases) {
  // Plain names, not a structured binding: clang 14 cannot capture one.
  const std::pair<int, int> screen = desktop.screenSize();
  const int screenWidth = screen.first;
  const int screenHeight = screen.second;
  for (const ScaleCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "--scale " << c.scale);
    Game game(Game::Display::Present, {}, {"--mute", "--scale", c.scale});
    const std::optional<Window> window = desktop.awaitWindow(game.pid());
    ASSERT_TRUE(window);
    EXPECT_TRUE(desktop.awaitSize(*window, c.width, c.height));
    // Wholly on the screen, with the window manager's frame if there is
    // one: the window moves into it once the manager has framed it.
    std::optional<PixelRect> placed;
    pollUntil(
        [&] {
          placed = desktop.onScreen(*window);
          return placed && placed->x >= 0 && placed->y >= 0 &&
                 placed->x + placed->widthPixels <= screenWidth &&
                 placed->y + placed->heightPixels <= screenHeight;
        },
        kStateTimeout);
    ASSERT_TRUE(placed);
    EXPECT_GE(placed->x, 0);
    EXPECT_GE(placed->y, 0);
    EXPECT_LE(placed->x + placed->widthPixels, screenWidth);
    EXPECT_LE(placed->y + placed->heightPixels, screenHeight);
    desktop.close(*window);
    EXPECT_EQ(game.waitExit(kExitTimeout), std::optional<int>(0));
    EXPECT_EQ(game.errors(), c.said);
  }
}

TEST_F(WindowEndToEndTest, AScaleTooLargeForTheScreenOpensOneThatFits) {
  constexpr ScaleCase kCases[] = {
      {"8", 1280, 960,
       "orvak9: --scale 8 does not fit the desktop (1366x1024): the window "
       "opens at the largest size that fits, 1280x960\n"},
      {"2", 1280, 960, ""},
      {"1", 640, 480, ""},
  };
  expectScalesFit(desktop_, kCases);
}

std::uintmax_t fileSize(const std::filesystem::path& path) {
  std::error_code ignored;
  const std::uintmax_t size = std::filesystem::file_size(path, ignored);
  return size == static_cast<std::uintmax_t>(-1) ? 0 : size;
}

TEST_F(WindowEndToEndTest, CtrlF6TurnsTheSoundOffAndOnAgain) {
  // SDL's disk writer as the sound card: the samples played, as played.
  const ReadPage atRead;
  Game game(Game::Display::Present,
            {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", "sound.raw"}});
  const std::filesystem::path sound = game.folder() / "sound.raw";
  const std::optional<Window> window = desktop_.awaitWindow(game.pid());
  ASSERT_TRUE(window);
  std::string report;
  ASSERT_TRUE(awaitPage(*window, atRead.frame, atRead.page, report)) << report;

  // Keys refused at the read ring the bell; a second of samples after
  // each switch holds them.
  constexpr std::uintmax_t kSecondBytes = 48000 * 2;
  const auto bellsFrom = [&](const std::string& title) {
    EXPECT_TRUE(typeInto(*window, "key ctrl+F6"));
    EXPECT_TRUE(desktop_.awaitTitle(*window, title));
    const std::uintmax_t from = fileSize(sound);
    EXPECT_TRUE(typeInto(*window, "key --delay 100 Up Up Up"));
    EXPECT_TRUE(pollUntil(
        [&] { return fileSize(sound) >= from + kSecondBytes; }, kStateTimeout));
    std::ifstream file(sound, std::ios::binary);
    file.seekg(static_cast<std::streamoff>(from));
    std::vector<std::int16_t> samples(kSecondBytes / 2);
    file.read(reinterpret_cast<char*>(samples.data()),
              static_cast<std::streamsize>(kSecondBytes));
    return static_cast<std::size_t>(std::count_if(
        samples.begin(), samples.end(), [](std::int16_t s) { return s != 0; }));
  };
  EXPECT_EQ(bellsFrom("ORVAK 9 \u2014 Sound off"), 0u);
  EXPECT_GT(bellsFrom("ORVAK 9 \u2014 Sound on"), 1000u);

  desktop_.close(*window);
  EXPECT_EQ(game.waitExit(kExitTimeout), std::optional<int>(0))
      << game.errors();
}

TEST_F(WindowEndToEndTest, AHugeWindowGivesItsMemoryBackWhenMadeSmallAgain) {
  // The sanitizer would hold freed memory back for a while.
  const char* asan = std::getenv("ASAN_OPTIONS");
  Game game(Game::Display::Present,
            {{"ASAN_OPTIONS", std::string(asan != nullptr ? asan : "") +
                                  ":quarantine_size_mb=0"}});
  const ReadPage atRead;
  const ReadPage typed("X");
  const std::optional<Window> window = desktop_.awaitWindow(game.pid());
  ASSERT_TRUE(window);
  std::string report;
  ASSERT_TRUE(awaitPage(*window, atRead.frame, atRead.page, report)) << report;
  const std::optional<long> before = game.residentKilobytes();
  ASSERT_TRUE(before);

  // 7000x7000 pixels of 4 bytes are 196 MB in each buffer.
  constexpr long kHugeKilobytes = 150 * 1024;
  constexpr long kKeptKilobytes = 48 * 1024;
  desktop_.resize(*window, 7000, 7000);
  ASSERT_TRUE(pollUntil(
      [&] {
        return game.residentKilobytes().value_or(0) > *before + kHugeKilobytes;
      },
      kStateTimeout))
      << "the window never drew at 7000x7000";
  desktop_.resize(*window, 1280, 960);
  ASSERT_TRUE(typeInto(*window, "type X"));
  ASSERT_TRUE(awaitPage(*window, typed.frame, typed.page, report)) << report;
  long after = 0;
  EXPECT_TRUE(pollUntil(
      [&] {
        after = game.residentKilobytes().value_or(0);
        return after < *before + kKeptKilobytes;
      },
      kStateTimeout))
      << "holds " << after << " kB, " << *before << " kB before";

  desktop_.close(*window);
  EXPECT_EQ(game.waitExit(kExitTimeout), std::optional<int>(0))
      << game.errors();
}

TEST_F(WindowEndToEndTest,
       WithoutSoundMuteSaysNothingAndCtrlF6SaysThereIsNone) {
  // The test's sound is SDL's dummy driver: no sound device.
  const ReadPage atRead;
  Game game(Game::Display::Present, {}, {"--mute"});
  const std::optional<Window> window = desktop_.awaitWindow(game.pid());
  ASSERT_TRUE(window);
  std::string report;
  ASSERT_TRUE(awaitPage(*window, atRead.frame, atRead.page, report)) << report;
  EXPECT_EQ(game.errors(), "");
  // Each press says so in the title; standard error hears it once.
  for (int press = 1; press <= 2; ++press) {
    SCOPED_TRACE(press);
    ASSERT_TRUE(typeInto(*window, "key ctrl+F6"));
    EXPECT_TRUE(desktop_.awaitTitle(*window, "ORVAK 9 \u2014 No sound device"));
    EXPECT_TRUE(desktop_.awaitTitle(*window, "ORVAK 9"));
  }
  desktop_.close(*window);
  EXPECT_EQ(game.waitExit(kExitTimeout), std::optional<int>(0));
  EXPECT_EQ(game.errors(), "orvak9: no sound device; playing without sound\n");
}

// Run with a window manager beside the game (tests/x-server
// --x-window-manager, on a 1366x768 screen, a common laptop's).
class WithWindowManagerTest : public WindowEndToEndTest {
 protected:
  void SetUp() override {
    WindowEndToEndTest::SetUp();
    ASSERT_TRUE(pollUntil([&] { return desktop_.managed(); }, kStartTimeout))
        << "no window manager: run through tests/x-server --x-window-manager";
  }
};

TEST_F(WithWindowManagerTest, OpensAt960x720AndAltEnterFillsTheScreenAndBack) {
  const ReadPage atRead;
  Game game;
  const std::optional<Window> window = desktop_.awaitWindow(game.pid());
  ASSERT_TRUE(window);
  const Placement windowed{0, 0, 960, 720};
  EXPECT_TRUE(desktop_.awaitSize(*window, 960, 720));
  std::string report;
  ASSERT_TRUE(awaitPage(*window, atRead.frame, atRead.page, report, windowed))
      << report;

  // Granted: the whole screen, the page 4:3 in the middle of it.
  const ReadPage full("X");
  ASSERT_TRUE(typeInto(*window, "key alt+Return"));
  EXPECT_TRUE(desktop_.awaitSize(*window, 1366, 768));
  ASSERT_TRUE(typeInto(*window, "type X"));
  ASSERT_TRUE(awaitPage(*window, full.frame, full.page, report,
                        {171, 0, 1024, 768}, /*interiorOnly=*/true))
      << report;
  // A note goes into the margin beside the page, and the page's own pixels
  // stay as they are.
  ASSERT_TRUE(typeInto(*window, "key ctrl+F6"));
  EXPECT_TRUE(awaitNote(*window, "No sound device", {1366, 768}));
  EXPECT_EQ(desktop_.title(*window), "ORVAK 9 \u2014 No sound device");
  ASSERT_TRUE(awaitPage(*window, full.frame, full.page, report,
                        {171, 0, 1024, 768}, /*interiorOnly=*/true))
      << report;

  // And back to the window as it was.
  const ReadPage back("XY");
  ASSERT_TRUE(typeInto(*window, "key alt+Return"));
  EXPECT_TRUE(desktop_.awaitSize(*window, 960, 720));
  ASSERT_TRUE(typeInto(*window, "type Y"));
  ASSERT_TRUE(awaitPage(*window, back.frame, back.page, report, windowed))
      << report;

  desktop_.close(*window);
  EXPECT_EQ(game.waitExit(kExitTimeout), std::optional<int>(0))
      << game.errors();
}

TEST_F(WithWindowManagerTest, AScaleTooLargeForALaptopOpensOneThatFits) {
  constexpr ScaleCase kCases[] = {
      // As large as with no --scale, never the smaller --scale 1.
      {"4", 960, 720,
       "orvak9: --scale 4 does not fit the desktop (1366x768): the window "
       "opens at the largest size that fits, 960x720\n"},
      {"2", 960, 720,
       "orvak9: --scale 2 does not fit the desktop (1366x768): the window "
       "opens at the largest size that fits, 960x720\n"},
  };
  expectScalesFit(desktop_, kCases);
}

}  // namespace
}  // namespace orvak
