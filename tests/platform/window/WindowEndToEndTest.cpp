// orvak9 itself in a real X server (run under xvfb-run by ctest): what the
// window shows, what typed keys do, and how the program ends. Every wait
// polls for a state with a bounded timeout; nothing asserts elapsed time.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/Canvas.h"
#include "platform/Console.h"
#include "platform/Speaker.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/window/PageRenderer.h"
#include "platform/window/Screenshot.h"
#include "presentation/TitleSequence.h"
#include "story/Story.h"

// Last: Xlib defines macros such as None and Bool that clash with names in
// the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace orvak {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::seconds;

// Generous bounds: the sanitizer build runs several times slower.
constexpr auto kStartTimeout = seconds(30);
constexpr auto kStateTimeout = seconds(40);
constexpr auto kExitTimeout = seconds(20);
constexpr auto kPollInterval = std::chrono::milliseconds(50);

// Polls `ready` until it holds or `timeout` has passed.
bool pollUntil(const std::function<bool()>& ready, Clock::duration timeout) {
  const auto end = Clock::now() + timeout;
  for (;;) {
    if (ready()) {
      return true;
    }
    if (Clock::now() >= end) {
      return false;
    }
    std::this_thread::sleep_for(kPollInterval);
  }
}

std::filesystem::path gamePath() {
  return ORVAK9_PATH;
}

// orvak9 started in its own folder, killed if a test leaves it running.
class Game {
 public:
  // Absent: neither X nor Wayland named. WaylandUnreachable: a Wayland
  // socket named, but no XDG_RUNTIME_DIR to find it in.
  enum class Display { Present, Absent, WaylandUnreachable };

  explicit Game(Display display = Display::Present) {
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
      execl(gamePath().c_str(), "orvak9", static_cast<char*>(nullptr));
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

  // All the program wrote to standard error (after it ended). Read
  // without waiting, since a helper that the program started may still
  // hold the pipe open.
  std::string errors() {
    std::string text;
    if (errors_ < 0) {
      return text;
    }
    fcntl(errors_, F_SETFL, fcntl(errors_, F_GETFL) | O_NONBLOCK);
    char buffer[256];
    for (ssize_t got; (got = read(errors_, buffer, sizeof buffer)) > 0;) {
      text.append(buffer, static_cast<std::size_t>(got));
    }
    return text;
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
  std::optional<int> status_;
};

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0xRRGGBB
  std::uint32_t at(int x, int y) const {
    return pixels[static_cast<std::size_t>(y * width + x)];
  }
};

// The X server, as the player's desktop: finds the game's window, looks at
// it, and closes or resizes it the way a window manager would.
class Desktop {
 public:
  Desktop() : display_(XOpenDisplay(nullptr)) {}
  ~Desktop() {
    if (display_ != nullptr) {
      XCloseDisplay(display_);
    }
  }
  bool connected() const { return display_ != nullptr; }

  // The mapped top-level window titled "ORVAK 9" of process `pid`.
  std::optional<Window> findWindow(pid_t pid) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    std::optional<Window> found;
    if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent,
                   &children, &count) == 0) {
      return found;
    }
    for (unsigned i = 0; i < count && !found; ++i) {
      if (isGameWindow(children[i], pid)) {
        found = children[i];
      }
    }
    if (children != nullptr) {
      XFree(children);
    }
    return found;
  }

  std::optional<Window> awaitWindow(pid_t pid) {
    std::optional<Window> window;
    pollUntil([&] { return (window = findWindow(pid)).has_value(); },
              kStartTimeout);
    return window;
  }

  std::optional<Image> capture(Window window) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display_, window, &attributes) == 0) {
      return std::nullopt;
    }
    XImage* shot = XGetImage(
        display_, window, 0, 0, static_cast<unsigned>(attributes.width),
        static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (shot == nullptr) {
      return std::nullopt;
    }
    Image image{attributes.width, attributes.height, {}};
    image.pixels.resize(
        static_cast<std::size_t>(attributes.width * attributes.height));
    // The test server's 24-bit screen comes as 32-bit words in the order of
    // this machine: read straight, since the waits below capture the window
    // many times over and must notice a state soon after it shows.
    const bool plain = shot->bits_per_pixel == 32 &&
                       shot->byte_order == nativeByteOrder() &&
                       shot->red_mask == 0xFF0000 &&
                       shot->green_mask == 0x00FF00 && shot->blue_mask == 0xFF;
    for (int y = 0; y < image.height; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(
          shot->data + static_cast<std::ptrdiff_t>(y) * shot->bytes_per_line);
      for (int x = 0; x < image.width; ++x) {
        std::uint32_t rgb = 0;
        if (plain) {
          rgb = row[x] & 0xFFFFFF;
        } else {
          const unsigned long pixel = XGetPixel(shot, x, y);
          rgb = (channel(pixel, shot->red_mask) << 16) |
                (channel(pixel, shot->green_mask) << 8) |
                channel(pixel, shot->blue_mask);
        }
        image.pixels[static_cast<std::size_t>(y * image.width + x)] = rgb;
      }
    }
    XDestroyImage(shot);
    return image;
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
  static int nativeByteOrder() {
    const std::uint16_t probe = 1;
    return *reinterpret_cast<const std::uint8_t*>(&probe) == 1 ? LSBFirst
                                                               : MSBFirst;
  }

  static std::uint32_t channel(unsigned long pixel, unsigned long mask) {
    if (mask == 0) {
      return 0;
    }
    unsigned long value = pixel & mask;
    unsigned long top = mask;
    while ((top & 1) == 0) {
      top >>= 1;
      value >>= 1;
    }
    return static_cast<std::uint32_t>(value * 255 / top);
  }

  bool isGameWindow(Window window, pid_t pid) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display_, window, &attributes) == 0 ||
        attributes.map_state != IsViewable) {
      return false;
    }
    char* name = nullptr;
    const bool titled = XFetchName(display_, window, &name) != 0 &&
                        name != nullptr && std::string(name) == "ORVAK 9";
    if (name != nullptr) {
      XFree(name);
    }
    if (!titled) {
      return false;
    }
    Atom type = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const Atom pidAtom = XInternAtom(display_, "_NET_WM_PID", False);
    bool ours = false;
    if (XGetWindowProperty(display_, window, pidAtom, 0, 1, False, XA_CARDINAL,
                           &type, &format, &items, &after, &data) == Success &&
        data != nullptr && items == 1) {
      ours = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid;
    }
    if (data != nullptr) {
      XFree(data);
    }
    return ours;
  }

  Display* display_;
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
int wrongTextPixels(const Image& image,
                    const Frame& expected,
                    const Screen& page,
                    const Placement& place,
                    std::string& firstWrong) {
  int wrong = 0;
  for (int y = 0; y < expected.heightPixels; ++y) {
    for (int x = 0; x < expected.widthPixels; ++x) {
      const int row = y / 16 + 1;
      const int column = x / 8 + 1;
      if (isCursorCell(page, row, column) ||
          isBlinkingCell(page, row, column)) {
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
  HeadlessDevice device;
  Screen page;
  runHeadless(
      device,
      [](const Services& services) {
        services.console.setMode(ScreenMode::GraphicsMode);
        services.console.printLine(kTitleLine);
        services.console.printLine(kSubtitleLine);
        drawPicture(services.canvas, kShipPicture);
      },
      &page);
  return page.bitmap();
}

class WindowEndToEndTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(desktop_.connected())
        << "no X server: run under xvfb-run (tools/setup test installs it)";
  }

  // Polls the window until its text page matches `expected` pixel for
  // pixel; `report` then says how far the last look was off.
  bool awaitPage(Window window,
                 const Frame& expected,
                 const Screen& page,
                 std::string& report) {
    int wrong = 0;
    std::string firstWrong;
    const bool shown = pollUntil(
        [&] {
          const std::optional<Image> shot = desktop_.capture(window);
          if (!shot) {
            return false;
          }
          wrong = wrongTextPixels(*shot, expected, page, {0, 0, 1280, 960},
                                  firstWrong);
          return wrong == 0;
        },
        kStateTimeout);
    report = std::to_string(wrong) + " pixels differ, " + firstWrong;
    return shown;
  }

  Desktop desktop_;
};

TEST_F(WindowEndToEndTest, TitleShowsTheShipWhereTheScaledBitmapPutsIt) {
  const Bitmap title = titleBitmap();
  ASSERT_GT(title.countSet(), 1000);
  Game game;
  const std::optional<Window> window = desktop_.awaitWindow(game.pid());
  ASSERT_TRUE(window) << "no window titled ORVAK 9 appeared";

  // On the 1280x1024 screen of the test server the largest multiple of
  // 640x480 is 1280x960: each bitmap pixel is 2 wide and 4.8 high.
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

  // Ctrl+F5 leaves a picture of the page in the current folder.
  ASSERT_TRUE(typeInto(*window, "key ctrl+F5"));
  const auto shotFile = game.folder() / "orvak9-001.png";
  EXPECT_TRUE(pollUntil([&] { return std::filesystem::exists(shotFile); },
                        kStateTimeout));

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
}

TEST_F(WindowEndToEndTest, WithoutDisplayOrTerminalItSaysSoInOneLine) {
  for (const Game::Display display :
       {Game::Display::Absent, Game::Display::WaylandUnreachable}) {
    SCOPED_TRACE(static_cast<int>(display));
    Game game(display);
    EXPECT_EQ(game.waitExit(kExitTimeout), std::optional<int>(2));
    const std::string errors = game.errors();
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    EXPECT_EQ(errors.rfind("orvak9: ", 0), 0u) << errors;
  }
}

}  // namespace
}  // namespace orvak
