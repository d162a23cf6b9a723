// orvak9-headless: the whole game with no screen and no speaker, for tests
// and tools. Standard input is the keyboard, one line per answer; standard
// output gets the final page.

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/Run.h"
#include "platform/core/Screen.h"
#include "platform/headless/HeadlessDevice.h"
#include "story/Story.h"

namespace {

constexpr const char* kProgram = "orvak9-headless";
constexpr int kUsageStatus = 2;
constexpr double kNanosPerMilli = 1e6;

constexpr std::string_view kUsage =
    R"(Usage: orvak9-headless [--pages] [--colors] [--tones] [--bitmap FILE]

Plays ORVAK 9 on a machine with no screen, no speaker and a virtual clock.
Each line of standard input is typed, followed by Enter, as the game waits
for keys (a trailing carriage return is dropped). When the game ends, the
final page is printed: 25 rows, trailing blanks trimmed.

Exit status: the game's own (0 after every ending); 3 when the input ran
out while the game still waited for a key, after printing the page so far;
1 when the scene table is not whole; 2 for a bad option, or a bitmap file
or standard output that cannot be written.

Options:
  --pages        at every read, before any key is typed, print a line
                 "--- read N ---" and the page as it stands
  --colors       after the final page, print "--- colors ---" and the
                 page's colours: one character per cell, the colour number
                 in base 32 (0-9, a-v; blinking is 16 more, so blinking red
                 is k), '.' for a blank cell
  --tones        then print "--- tones ---" and one line per tone played:
                 start time in milliseconds, frequency in Hz, length in
                 timer periods
  --bitmap FILE  write the final bitmap of the graphics mode to FILE (PNG)
  --help         print this text
)";

struct Options {
  bool pages = false;
  bool colors = false;
  bool tones = false;
  std::optional<std::string> bitmapPath;
  bool help = false;
};

int usageError(const std::string& message) {
  std::cerr << kProgram << ": " << message << " (try --help)\n";
  return kUsageStatus;
}

// Returns an exit status when the options are bad.
std::optional<int> parseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    constexpr std::string_view kBitmapEquals = "--bitmap=";
    if (arg == "--pages") {
      options.pages = true;
    } else if (arg == "--colors") {
      options.colors = true;
    } else if (arg == "--tones") {
      options.tones = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--bitmap") {
      if (i + 1 >= argc || std::string_view(argv[i + 1]).empty()) {
        return usageError("--bitmap needs a file name");
      }
      options.bitmapPath = argv[++i];
    } else if (arg.substr(0, kBitmapEquals.size()) == kBitmapEquals &&
               arg.size() > kBitmapEquals.size()) {
      options.bitmapPath = std::string(arg.substr(kBitmapEquals.size()));
    } else {
      return usageError("unknown option '" + std::string(arg) + "'");
    }
  }
  return std::nullopt;
}

// The keyboard: standard input a byte at a time, each line's bytes then
// Enter, read only as the game waits for a key, so input of any size costs
// the same memory and what the game never reads is left unread. A carriage
// return before the line's end is dropped; a last line without one still
// gets its Enter.
class StdinKeys {
 public:
  std::optional<orvak::Key> next() {
    for (;;) {
      const std::optional<char> byte =
          pending_ ? std::exchange(pending_, {}) : read();
      if (!byte) {
        if (midLine_) {
          midLine_ = false;
          return orvak::Key::of(orvak::KeyCode::Enter);
        }
        return std::nullopt;
      }
      if (*byte == '\r') {
        const std::optional<char> after = read();
        if (!after || *after == '\n') {
          midLine_ = false;
          return orvak::Key::of(orvak::KeyCode::Enter);
        }
        pending_ = after;
      }
      if (*byte == '\n') {
        midLine_ = false;
        return orvak::Key::of(orvak::KeyCode::Enter);
      }
      midLine_ = true;
      return orvak::Key::typed(static_cast<std::uint8_t>(*byte));
    }
  }

 private:
  static std::optional<char> read() {
    char byte = 0;
    for (;;) {
      const ssize_t got = ::read(STDIN_FILENO, &byte, 1);
      if (got == 1) {
        return byte;
      }
      if (got < 0 && errno == EINTR) {
        continue;
      }
      return std::nullopt;
    }
  }

  std::optional<char> pending_;
  bool midLine_ = false;
};

int play(int argc, char** argv) {
  Options options;
  if (const std::optional<int> bad = parseOptions(argc, argv, options)) {
    return *bad;
  }
  if (options.help) {
    std::cout << kUsage;
    return 0;
  }

  orvak::HeadlessDevice device;
  StdinKeys keys;
  device.typeFrom([&keys] { return keys.next(); });
  int reads = 0;
  if (options.pages) {
    device.onRead([&reads](const orvak::Screen& screen) {
      std::cout << "--- read " << ++reads << " ---\n" << screen.text() << '\n';
    });
  }

  const orvak::RunResult result = orvak::playGame(device, orvak::playStory);
  if (!result.fault.empty()) {
    return orvak::finishRun(kProgram, result);
  }
  const orvak::Screen& finalScreen = device.finalPage();
  std::cout << finalScreen.text() << '\n';
  if (options.colors) {
    std::cout << "--- colors ---\n" << orvak::pageColors(finalScreen) << '\n';
  }
  if (options.tones) {
    std::cout << "--- tones ---\n";
    for (const orvak::HeadlessDevice::ToneRecord& tone : device.toneLog()) {
      char line[64];
      std::snprintf(line, sizeof line, "%.3f %d %d\n",
                    static_cast<double>(tone.start.count()) / kNanosPerMilli,
                    tone.frequencyHz, tone.periods);
      std::cout << line;
    }
  }
  std::cout.flush();
  if (!std::cout) {
    std::cerr << kProgram << ": cannot write the page to standard output\n";
    return kUsageStatus;
  }
  if (options.bitmapPath) {
    if (const std::optional<std::string> failure =
            orvak::writeBitmapPng(finalScreen.bitmap(), *options.bitmapPath)) {
      std::cerr << kProgram << ": cannot write the bitmap to '"
                << *options.bitmapPath << "': " << *failure << '\n';
      return kUsageStatus;
    }
  }
  return result.status;
}

}  // namespace

int main(int argc, char** argv) {
  return orvak::guardMain("orvak9-headless", [&] { return play(argc, argv); });
}
