// orvak9-tty in real terminal emulators under an X server (each case on one of
// its own, through tests/x-server), each with its own default font and colours:
// the game is typed to with xdotool as a player would, and the emulator's
// window is looked at. At the game's prompt the cursor must show; the page left
// on the terminal after the ending must read, every letter at 3:1 or more
// against what it is drawn on. Every wait polls for a state with a bounded
// timeout; nothing asserts elapsed time.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/image/Png.h"
#include "platform/page/PageView.h"
#include "platform/page/PictureStyle.h"
#include "platform/text/CodePage437.h"

// Last: Xlib defines macros such as None and Bool that clash with names in
// the headers above.
#include <X11/Xlib.h>

#include "tests/platform/window/DesktopTestSupport.h"

namespace orvak {
namespace {

using std::chrono::seconds;

// Generous bounds: the sanitizer build runs several times slower, and the
// title's sweep and pauses take their real time.
constexpr auto kStartTimeout = seconds(30);
constexpr auto kPageTimeout = seconds(60);
// A blinking cursor or text is off for at most about half a second: a
// look that must catch it on looks this long.
constexpr auto kBlinkTimeout = seconds(3);

constexpr int kColumns = 80;
constexpr int kRows = 25;
// Text is readable at 3:1 against its background; a pixel this far from
// its cell's background is ink at all.
constexpr double kReadableContrast = 3.0;
// A cursor shows when it stands out from the page this much: the PC's own
// red cursor under red text on black is 2.7:1.
constexpr double kVisibleContrast = 2.0;
constexpr double kInkContrast = 1.25;

// The page as the headless edition has it at each read and at the end,
// rows trimmed: what the terminal edition shows cell for cell.
struct Pages {
  std::vector<std::vector<std::string>> reads;
  std::vector<std::string> last;
};

Pages headlessPages(const std::string& answers) {
  Pages pages;
  const std::string command = "printf '" + answers + "' | '" +
                              std::string(ORVAK9_HEADLESS_PATH) + "' --pages";
  std::FILE* out = popen(command.c_str(), "r");
  if (out == nullptr) {
    return pages;
  }
  std::string text;
  char buffer[4096];
  for (std::size_t got;
       (got = std::fread(buffer, 1, sizeof buffer, out)) > 0;) {
    text.append(buffer, got);
  }
  pclose(out);
  std::istringstream lines(text);
  std::vector<std::string>* page = &pages.last;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("--- read ", 0) == 0) {
      pages.reads.emplace_back();
      page = &pages.reads.back();
      continue;
    }
    page->push_back(line);
  }
  // The last read's page runs on into the final page: 25 rows each.
  if (!pages.reads.empty() && pages.reads.back().size() > kRows) {
    std::vector<std::string>& read = pages.reads.back();
    pages.last.assign(read.begin() + kRows, read.end());
    read.resize(kRows);
  }
  while (!pages.last.empty() && pages.last.back().empty()) {
    pages.last.pop_back();
  }
  return pages;
}

double relativeLuminance(std::uint32_t rgb) {
  const auto linear = [](std::uint32_t channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear((rgb >> 16) & 0xFF) +
         0.7152 * linear((rgb >> 8) & 0xFF) + 0.0722 * linear(rgb & 0xFF);
}

double contrast(std::uint32_t a, std::uint32_t b) {
  const double la = relativeLuminance(a);
  const double lb = relativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::string hex(std::uint32_t rgb) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06X", rgb);
  return text;
}

// What one character cell of the terminal shows: the colour most of it
// is (what the letter is drawn on) and its pixel farthest from that.
struct CellLook {
  std::uint32_t background = 0;
  std::uint32_t ink = 0;
  double contrast = 1.0;
};

// The terminal's grid of character cells in its window: the cells fill
// the window but for the borders and, on the left, a scroll bar; the
// border right of the cells is the emulators' internal two pixels.
struct Grid {
  int left = 0;
  int top = 0;
  int cellWidth = 0;
  int cellHeight = 0;

  static Grid of(const Image& image) {
    constexpr int kBorderPixels = 2;
    Grid grid;
    grid.cellWidth = image.width / kColumns;
    grid.cellHeight = image.height / kRows;
    grid.left = image.width - kColumns * grid.cellWidth - kBorderPixels;
    grid.top = (image.height - kRows * grid.cellHeight) / 2;
    return grid;
  }

  // The cell's colours, most of it being what the letter is drawn on.
  CellLook look(const Image& image, int row, int column) const {
    const std::map<std::uint32_t, int> counts = colors(image, row, column);
    const std::uint32_t background =
        std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
          return a.second < b.second;
        })->first;
    return farthest(counts, background);
  }

  // The cell against the background of the one right of it: a cursor may
  // fill its cell whole.
  CellLook lookBeside(const Image& image, int row, int column) const {
    const CellLook next = look(image, row, column + 1);
    return farthest(colors(image, row, column), next.background);
  }

 private:
  std::map<std::uint32_t, int> colors(const Image& image,
                                      int row,
                                      int column) const {
    std::map<std::uint32_t, int> counts;
    const int x0 = left + (column - 1) * cellWidth;
    const int y0 = top + (row - 1) * cellHeight;
    for (int y = y0; y < y0 + cellHeight; ++y) {
      for (int x = x0; x < x0 + cellWidth; ++x) {
        ++counts[image.at(x, y)];
      }
    }
    return counts;
  }

  static CellLook farthest(const std::map<std::uint32_t, int>& counts,
                           std::uint32_t background) {
    CellLook cell{background, background, 1.0};
    for (const auto& [color, count] : counts) {
      const double c = contrast(color, background);
      if (c > cell.contrast) {
        cell.contrast = c;
        cell.ink = color;
      }
    }
    return cell;
  }
};

// The colour counted most often.
std::uint32_t mostCommon(const std::map<std::uint32_t, int>& counts) {
  return std::max_element(counts.begin(), counts.end(),
                          [](auto& a, auto& b) { return a.second < b.second; })
      ->first;
}

// One row of the window against the page's `text` on it.
struct RowToMark {
  int row = 0;
  const std::string& text;
  std::pair<int, int> skip;
  std::uint32_t black = 0;
};

// A row's cells as the window shows them and as the page wants them:
// '#' ink, '.' a blank, 'b' a blank on another background, '?' skipped.
std::pair<std::string, std::string> rowMarks(const Image& image,
                                             const Grid& grid,
                                             const RowToMark& line) {
  std::string seen;
  std::string wanted;
  for (int column = 1; column <= kColumns; ++column) {
    const CellLook look = grid.look(image, line.row, column);
    const char expected = static_cast<std::size_t>(column) <= line.text.size()
                              ? line.text[static_cast<std::size_t>(column - 1)]
                              : ' ';
    const bool skipped = std::pair(line.row, column) == line.skip;
    const bool inked = look.contrast >= kInkContrast;
    const bool offBlack = !inked && look.background != line.black;
    seen += skipped ? '?' : offBlack ? 'b' : inked ? '#' : '.';
    wanted += skipped ? '?' : expected != ' ' ? '#' : '.';
  }
  return {seen, wanted};
}

// Whether the window shows the game's `page`: ink in exactly the cells
// that hold a character, and every blank on the page's black (the colour
// most of the page is), leaving out `skip` (the
// cursor's cell). Empty when it does, else the first row that differs:
// '#' ink, '.' a blank, 'b' a blank on another background.
std::string pageDifference(const Image& image,
                           const std::vector<std::string>& page,
                           std::pair<int, int> skip) {
  const Grid grid = Grid::of(image);
  std::map<std::uint32_t, int> backgrounds;
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      ++backgrounds[grid.look(image, row, column).background];
    }
  }
  const std::uint32_t black = mostCommon(backgrounds);
  for (int row = 1; row <= kRows; ++row) {
    const std::string text = static_cast<std::size_t>(row) <= page.size()
                                 ? page[static_cast<std::size_t>(row - 1)]
                                 : "";
    const auto [seen, wanted] = rowMarks(image, grid, {row, text, skip, black});
    if (seen != wanted) {
      std::string difference = "row " + std::to_string(row);
      difference += " shows\n" + seen;
      difference += "\ninstead of\n" + wanted;
      difference += "\n(" + text + ")";
      return difference;
    }
  }
  return "";
}

// The rows of `page` (from terminal row 1) whose letters read at less than
// 3:1 against what they are drawn on: one line each, with the faintest
// letter's colours. Empty when all read.
std::string faintLetters(const Image& image,
                         const std::vector<std::string>& page) {
  const Grid grid = Grid::of(image);
  std::string faint;
  for (std::size_t i = 0; i < page.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    int count = 0;
    CellLook faintest{0, 0, kReadableContrast};
    for (std::size_t c = 0; c < page[i].size(); ++c) {
      if (page[i][c] == ' ') {
        continue;
      }
      const CellLook look = grid.look(image, row, static_cast<int>(c) + 1);
      if (look.contrast < kReadableContrast) {
        ++count;
      }
      if (look.contrast < faintest.contrast) {
        faintest = look;
      }
    }
    if (count > 0) {
      char ratio[16];
      std::snprintf(ratio, sizeof ratio, "%.2f", faintest.contrast);
      faint += "row " + std::to_string(row) + ": " + std::to_string(count) +
               " letters, down to " + hex(faintest.ink) + " on " +
               hex(faintest.background) + " (" + ratio + ":1): " + page[i] +
               "\n";
    }
  }
  return faint;
}

// Where the cursor waits on a page at a read: after the "? " that ends
// its last row with anything on it (trimmed to "?" in the page's text).
std::pair<int, int> promptCursor(const std::vector<std::string>& page) {
  int row = static_cast<int>(page.size());
  while (row > 1 && page[static_cast<std::size_t>(row - 1)].empty()) {
    --row;
  }
  return {row,
          static_cast<int>(page[static_cast<std::size_t>(row - 1)].size()) + 2};
}

// The bitmap's pixels under a text cell, a row of eight in each byte.
std::array<std::uint8_t, 8> cellPixels(const Screen& page,
                                       int row,
                                       int column) {
  std::array<std::uint8_t, 8> pixels{};
  for (int y = 0; y < kCellPixels; ++y) {
    for (int x = 0; x < kCellPixels; ++x) {
      if (page.bitmap().get((column - 1) * kCellPixels + x,
                            (row - 1) * kCellPixels + y)) {
        pixels[static_cast<std::size_t>(y)] |=
            static_cast<std::uint8_t>(0x80U >> x);
      }
    }
  }
  return pixels;
}

// A quadrant of a text cell: 0 and 1 the upper left and right, 2 and 3
// the lower.
struct Quadrant {
  int row = 0;
  int column = 0;
  int quadrant = 0;
};

// Whether the window shows `at` lit: its middle pixel stands out from the
// page's black at 3:1. A font's half block may end a pixel early or late,
// never that far.
bool quadrantLit(const Image& image,
                 const Grid& grid,
                 const Quadrant& at,
                 std::uint32_t black) {
  const int x = grid.left + (at.column - 1) * grid.cellWidth +
                (at.quadrant % 2 == 0 ? 1 : 3) * grid.cellWidth / 4;
  const int y = grid.top + (at.row - 1) * grid.cellHeight +
                (at.quadrant < 2 ? 1 : 3) * grid.cellHeight / 4;
  return contrast(image.at(x, y), black) >= kReadableContrast;
}

// The quadrants of the title's drawing in blocks that the window does not
// show lit or dark as they are: lit when the quadrant's middle stands out
// from the page's black at 3:1. How many are wrong, and which is first;
// none and an empty line when all show.
std::pair<std::size_t, std::string> wrongBlocks(const Image& image,
                                                const Screen& page) {
  const CodePage437 codePage;
  const PageView view(codePage, true, PictureStyle::Blocks);
  const Grid grid = Grid::of(image);
  // The page's black: what most of the window is.
  std::map<std::uint32_t, int> counts;
  for (const std::uint32_t color : image.pixels) {
    ++counts[color];
  }
  const std::uint32_t black = mostCommon(counts);
  std::size_t wrong = 0;
  std::string first;
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      const std::array<std::uint8_t, 8> pixels = cellPixels(page, row, column);
      const char32_t block = pictureCharacter(PictureStyle::Blocks, pixels);
      if (view.cell(page, row, column).character != block) {
        continue;  // a letter of the title
      }
      const std::uint8_t quadrants = quadrantsOf(pixels);
      for (int quadrant = 0; quadrant < 4; ++quadrant) {
        const bool lit =
            quadrantLit(image, grid, {row, column, quadrant}, black);
        const bool wanted = (quadrants & (1U << quadrant)) != 0;
        if (wanted != lit && wrong++ == 0) {
          first = "row " + std::to_string(row) + " column " +
                  std::to_string(column) + " quadrant " +
                  std::to_string(quadrant) + (wanted ? " dark" : " lit");
        }
      }
    }
  }
  return {wrong, wrong == 0 ? ""
                            : std::to_string(wrong) +
                                  " quadrants wrong, first " + first};
}

class Desktop : public DesktopConnection {
 public:
  // The viewable top-level window named `title`.
  std::optional<Window> findWindow(const std::string& title) {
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
      XWindowAttributes attributes{};
      char* name = nullptr;
      if (XGetWindowAttributes(display_, children[i], &attributes) != 0 &&
          attributes.map_state == IsViewable &&
          XFetchName(display_, children[i], &name) != 0 && name != nullptr) {
        if (title == name) {
          found = children[i];
        }
        XFree(name);
      }
    }
    if (children != nullptr) {
      XFree(children);
    }
    return found;
  }
};

// Keys as the keyboard types them, through the X server's test extension,
// into the focused window: emulators ignore keys sent to them as events.
bool xdotool(const std::string& arguments) {
  const std::string command = "xdotool " + arguments + " >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

// Saves what a failed check looked at, for a person to see.
std::string keep(const Image& image, const std::string& name) {
  std::vector<std::uint8_t> samples;
  samples.reserve(image.pixels.size() * 3);
  for (const std::uint32_t rgb : image.pixels) {
    samples.push_back(static_cast<std::uint8_t>(rgb >> 16));
    samples.push_back(static_cast<std::uint8_t>(rgb >> 8));
    samples.push_back(static_cast<std::uint8_t>(rgb));
  }
  const std::filesystem::path path =
      std::filesystem::path(ORVAK9_SHOTS_DIR) / (name + ".png");
  std::filesystem::create_directories(path.parent_path());
  const PngImage png{.widthPixels = image.width,
                     .heightPixels = image.height,
                     .channels = PngImage::Channels::Rgb,
                     .samples = samples,
                     .aspect = std::nullopt};
  const std::optional<std::string> fault = writePngFile(png, path);
  return fault ? *fault : "the window is in " + path.string();
}

// An emulator running `game` (orvak9-tty by default) in 80x25, then a
// shell's prompt below the page it leaves; killed when the test is done
// with it.
class Emulator {
 public:
  Emulator(const std::vector<std::string>& command,
           const std::string& title,
           const std::vector<std::string>& game = {ORVAK9_TTY_PATH, "--mute"}) {
    char pattern[] = "/tmp/orvak9-emulator-XXXXXX";
    if (mkdtemp(pattern) != nullptr) {
      folder_ = pattern;
    }
    // The stand-in for the player's shell: the game, its exit status kept,
    // then the shell's prompt, waiting for a line that never comes.
    const std::string shell =
        "status=$1; shift; \"$@\"; echo $? >\"$status.tmp\"; "
        "mv \"$status.tmp\" \"$status\"; printf '$ '; read -r line";
    std::vector<std::string> arguments = command;
    for (const std::string& argument :
         {std::string("-geometry"), std::string("80x25+0+0"),
          std::string("-title"), title, std::string("-e"), std::string("sh"),
          std::string("-c"), shell, std::string("sh"), statusPath().string()}) {
      arguments.push_back(argument);
    }
    arguments.insert(arguments.end(), game.begin(), game.end());
    pid_ = fork();
    if (pid_ == 0) {
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      setenv("LANG", "C.UTF-8", 1);
      unsetenv("LC_ALL");
      std::vector<char*> argv;
      argv.reserve(arguments.size() + 1);
      for (std::string& argument : arguments) {
        argv.push_back(argument.data());
      }
      argv.push_back(nullptr);
      execvp(argv[0], argv.data());
      _exit(127);
    }
  }
  ~Emulator() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  Emulator(const Emulator&) = delete;
  Emulator& operator=(const Emulator&) = delete;

  // The game's exit status, once it has ended.
  std::optional<int> gameStatus() const {
    std::ifstream file(statusPath());
    int status = 0;
    if (!(file >> status)) {
      return std::nullopt;
    }
    return status;
  }

 private:
  std::filesystem::path statusPath() const { return folder_ / "status"; }

  std::filesystem::path folder_;
  pid_t pid_ = -1;
};

struct EmulatorCase {
  const char* name;
  std::vector<std::string> command;
};

class EmulatorEndToEndTest : public testing::TestWithParam<EmulatorCase> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(desktop_.connected())
        << "no X server (run through tests/x-server)";
  }

  std::string title() const {
    return std::string("orvak9-e2e-") + GetParam().name;
  }

  // Types `text` (Enter for each newline) into the emulator.
  bool type(Window window, const std::string& text) {
    bool typed = xdotool("windowfocus --sync " + std::to_string(window));
    std::string word;
    const auto flush = [&] {
      if (!word.empty()) {
        typed = typed && xdotool("type --delay 30 '" + word + "'");
        word.clear();
      }
    };
    for (const char c : text) {
      if (c == '\n') {
        flush();
        typed = typed && xdotool("key Return");
      } else {
        word += c;
      }
    }
    flush();
    return typed;
  }

  // The cursor's cell at its most visible over a blink's time, against the
  // blank beside it: a blinking cursor must show at some look.
  CellLook bestCursorLook(Window window, std::pair<int, int> cell) {
    CellLook best;
    pollUntil(
        [&] {
          image_ = desktop_.capture(window);
          if (image_) {
            const CellLook look =
                Grid::of(*image_).lookBeside(*image_, cell.first, cell.second);
            if (look.contrast > best.contrast) {
              best = look;
            }
          }
          return best.contrast >= kVisibleContrast;
        },
        kBlinkTimeout);
    return best;
  }

  std::string kept(const std::string& what) {
    return image_ ? keep(*image_, title() + "-" + what) : "nothing captured";
  }

  Desktop desktop_;
  std::optional<Image> image_;
};

TEST_P(EmulatorEndToEndTest, TheCursorShowsAtEveryPromptAndTheLastPageReads) {
  // The three opening pages, then No to the call: the shortest ending.
  const Pages pages = headlessPages("\\n\\n\\nN\\n");
  ASSERT_EQ(pages.reads.size(), 4U);
  ASSERT_FALSE(pages.last.empty());

  Emulator emulator(GetParam().command, title());
  std::optional<Window> window;
  ASSERT_TRUE(pollUntil(
      [&] { return (window = desktop_.findWindow(title())).has_value(); },
      kStartTimeout))
      << "no window from " << GetParam().command.front();

  // Each opening page, as it shows, gets its Enter; then the bridge's
  // question waits.
  std::pair<int, int> cursor;
  for (std::size_t read = 0; read < pages.reads.size(); ++read) {
    const std::vector<std::string>& page = pages.reads[read];
    cursor = promptCursor(page);
    std::string difference = "nothing captured";
    const bool shown = pollUntil(
        [&] {
          image_ = desktop_.capture(*window);
          difference =
              image_ ? pageDifference(*image_, page, cursor) : "no capture";
          return difference.empty();
        },
        kPageTimeout);
    ASSERT_TRUE(shown) << "read " << read + 1 << " never showed: " << difference
                       << "\n"
                       << kept("read-" + std::to_string(read + 1));
    const CellLook look = bestCursorLook(*window, cursor);
    EXPECT_GE(look.contrast, kVisibleContrast)
        << "the cursor at read " << read + 1 << ": at best " << hex(look.ink)
        << " on " << hex(look.background) << "\n"
        << kept("cursor-" + std::to_string(read + 1));
    if (read + 1 < pages.reads.size()) {
      ASSERT_TRUE(type(*window, "\n"));
    }
  }

  // The ending: the game leaves, its last page stays above the prompt.
  ASSERT_TRUE(type(*window, "N\n"));
  const int lastRows = static_cast<int>(pages.last.size());
  std::optional<int> status;
  ASSERT_TRUE(
      pollUntil([&] { return (status = emulator.gameStatus()).has_value(); },
                kPageTimeout))
      << "the game did not end\n"
      << kept("ending");
  EXPECT_EQ(*status, 0);
  // Then the shell's "$ ", in the terminal's own colours.
  const bool prompted = pollUntil(
      [&] {
        image_ = desktop_.capture(*window);
        return image_ &&
               Grid::of(*image_).look(*image_, lastRows + 1, 1).contrast >=
                   kReadableContrast;
      },
      kStartTimeout);
  ASSERT_TRUE(prompted) << "no shell's prompt below the last page\n"
                        << kept("ending");

  // Every letter of it at one look; a blinking one is readable while on,
  // so the look may come at any time of a blink.
  std::string unreadable = "nothing captured";
  std::optional<Image> best;
  pollUntil(
      [&] {
        image_ = desktop_.capture(*window);
        if (image_) {
          const std::string faint = faintLetters(*image_, pages.last);
          if (!best || faint.size() < unreadable.size()) {
            unreadable = faint;
            best = image_;
          }
        }
        return unreadable.empty();
      },
      kBlinkTimeout);
  image_ = best;
  EXPECT_EQ(unreadable, "") << kept("last-page");

  // The shell's prompt below it, with its cursor.
  const CellLook shellCursor = bestCursorLook(*window, {lastRows + 1, 3});
  EXPECT_GE(shellCursor.contrast, kVisibleContrast)
      << "the shell's cursor: at best " << hex(shellCursor.ink) << " on "
      << hex(shellCursor.background) << "\n"
      << kept("shell-cursor");
}

TEST_P(EmulatorEndToEndTest, BlinkingTextBlinksOnThePagesBlack) {
  // The stand-in's banner: "THE END" blinking in red on row 3, under the
  // page's black, and a read below it that holds it there.
  Emulator emulator(GetParam().command, title(),
                    {ORVAK_STAND_IN_PATH, "banner"});
  std::optional<Window> window;
  ASSERT_TRUE(pollUntil(
      [&] { return (window = desktop_.findWindow(title())).has_value(); },
      kStartTimeout));
  ASSERT_TRUE(pollUntil(
      [&] {
        image_ = desktop_.capture(*window);
        return image_ && Grid::of(*image_).look(*image_, 2, 1).contrast >=
                             kReadableContrast;
      },
      kStartTimeout))
      << "no banner\n"
      << kept("banner");
  // As the player's window: xterm blinks only while it has the focus.
  ASSERT_TRUE(xdotool("windowfocus --sync " + std::to_string(*window)));
  // Lit at one look, gone at another, and always on the page's black
  // (the blank beside it).
  bool lit = false;
  bool gone = false;
  std::string wrongBackground;
  pollUntil(
      [&] {
        image_ = desktop_.capture(*window);
        if (!image_) {
          return false;
        }
        const Grid grid = Grid::of(*image_);
        const std::uint32_t page = grid.look(*image_, 3, 20).background;
        for (int column = 1; column <= 7; ++column) {
          const CellLook look = grid.look(*image_, 3, column);
          if (look.background != page && wrongBackground.empty()) {
            wrongBackground = hex(look.background) + " instead of " + hex(page);
          }
        }
        const bool letters =
            grid.look(*image_, 3, 1).contrast >= kReadableContrast;
        lit = lit || letters;
        gone = gone || !letters;
        return lit && gone;
      },
      kBlinkTimeout);
  EXPECT_TRUE(lit) << kept("banner-lit");
  EXPECT_TRUE(gone) << "the banner does not blink\n" << kept("banner-steady");
  EXPECT_EQ(wrongBackground, "") << kept("banner-background");
}

TEST_P(EmulatorEndToEndTest, TheTitlesStarshipShowsInBlocks) {
  const Screen picture = titlePage();
  Emulator emulator(GetParam().command, title());
  std::optional<Window> window;
  ASSERT_TRUE(pollUntil(
      [&] { return (window = desktop_.findWindow(title())).has_value(); },
      kStartTimeout));
  // The picture stands for the title's pause, drawn in the default style.
  // The fewest quadrants wrong at any look, and that look.
  std::string wrong = "nothing captured";
  std::optional<std::size_t> fewest;
  std::optional<Image> best;
  pollUntil(
      [&] {
        image_ = desktop_.capture(*window);
        if (image_) {
          const std::pair<std::size_t, std::string> found =
              wrongBlocks(*image_, picture);
          if (!fewest || found.first < *fewest) {
            fewest = found.first;
            wrong = found.second;
            best = image_;
          }
        }
        return fewest == 0U;
      },
      kPageTimeout);
  image_ = best;
  EXPECT_EQ(wrong, "") << kept("title");
}

// Each with its own default font and colours (black on white, for
// these), and xterm once more on white as asked for, and on black.
INSTANTIATE_TEST_SUITE_P(
    Emulators,
    EmulatorEndToEndTest,
    testing::Values(EmulatorCase{"xterm", {"xterm"}},
                    EmulatorCase{"urxvt", {"urxvt"}},
                    EmulatorCase{"xterm_white", {"xterm", "-bg", "white"}},
                    EmulatorCase{"xterm_black",
                                 {"xterm", "-bg", "black", "-fg", "white"}}),
    [](const testing::TestParamInfo<EmulatorCase>& param) {
      return std::string(param.param.name);
    });

}  // namespace
}  // namespace orvak
