// orvak9-headless: the whole game with no screen and no speaker, for tests
// and tools. Standard input is the keyboard, one line per answer; standard
// output gets the final page.

#include <cstdio>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Screen.h"
#include "platform/headless/HeadlessDevice.h"
#include "story/Story.h"

namespace {

constexpr int kUsageStatus = 2;
constexpr int kTableFaultStatus = 1;
constexpr double kNanosPerMilli = 1e6;

constexpr std::string_view kUsage =
    R"(Usage: orvak9-headless [--pages] [--colors] [--tones] [--bitmap FILE]

Plays ORVAK 9 on a machine with no screen, no speaker and a virtual clock.
Each line of standard input is typed, followed by Enter, as the game waits
for keys (a trailing carriage return is dropped). When the game ends, the
final page is printed: 25 rows, trailing blanks trimmed.

Exit status: the game's own (0 after every ending); 3 when the input ran
out while the game still waited for a key, after printing the page so far;
1 when the scene table is not whole; 2 for a bad option or a bitmap file
that cannot be written.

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
  std::cerr << "orvak9-headless: " << message << " (try --help)\n";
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

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (const std::optional<int> bad = parseOptions(argc, argv, options)) {
    return *bad;
  }
  if (options.help) {
    std::cout << kUsage;
    return 0;
  }

  orvak::HeadlessDevice device;
  for (std::string line; std::getline(std::cin, line);) {
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    device.typeLine(line);
  }
  int reads = 0;
  if (options.pages) {
    device.onRead([&reads](const orvak::Screen& screen) {
      std::cout << "--- read " << ++reads << " ---\n"
                << orvak::pageText(screen) << '\n';
    });
  }

  orvak::Screen finalScreen;
  int status = 0;
  try {
    status = orvak::runHeadless(
        device,
        [](const orvak::Services& services) {
          orvak::Story story(services);
          story.run();
        },
        &finalScreen);
  } catch (const std::exception& fault) {
    std::cerr << "orvak9-headless: " << fault.what() << '\n';
    return kTableFaultStatus;
  }

  std::cout << orvak::pageText(finalScreen) << '\n';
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
  if (options.bitmapPath &&
      !orvak::writeBitmapPng(finalScreen.bitmap(), *options.bitmapPath)) {
    std::cerr << "orvak9-headless: cannot write the bitmap to '"
              << *options.bitmapPath << "'\n";
    return kUsageStatus;
  }
  return status;
}
