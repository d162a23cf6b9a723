#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/Services.h"
#include "platform/core/Bitmap.h"
#include "platform/core/Color.h"
#include "platform/core/Screen.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/headless/PageDump.h"
#include "tests/support/HeadlessRun.h"

namespace orvak::testsupport {

// The colours, as pageColors writes them, of text printed all in `color`:
// every printed cell in its letter, the blanks between words as '.'.
inline std::string paintedIn(std::string_view text, TextColor color) {
  std::string out;
  for (const char c : text) {
    out += c == '\n' ? '\n' : c == ' ' ? '.' : colorLetter(color);
  }
  return out;
}

// The set pixels of one row as runs, "80 100-200 480".
inline std::string rowRuns(const Bitmap& bitmap, int y) {
  std::string out;
  int x = 0;
  while (x < Bitmap::kWidthPixels) {
    if (!bitmap.get(x, y)) {
      ++x;
      continue;
    }
    const int first = x;
    while (x + 1 < Bitmap::kWidthPixels && bitmap.get(x + 1, y)) {
      ++x;
    }
    if (!out.empty()) {
      out += ' ';
    }
    out += std::to_string(first);
    if (x != first) {
      out += '-' + std::to_string(x);
    }
    ++x;
  }
  return out;
}

// Rows `firstY` to `lastY` as "y: runs" lines, one per run of equal rows
// ("21-49: 80 480"); empty rows are left out. Reads like the picture's
// edges, and a wrong coordinate shows as the row where it differs.
inline std::string rowProfile(const Bitmap& bitmap, int firstY, int lastY) {
  std::string out;
  int y = firstY;
  while (y <= lastY) {
    const std::string runs = rowRuns(bitmap, y);
    int end = y;
    while (end + 1 <= lastY && rowRuns(bitmap, end + 1) == runs) {
      ++end;
    }
    if (!runs.empty()) {
      out += std::to_string(y);
      if (end != y) {
        out += '-' + std::to_string(end);
      }
      out += ": " + runs + '\n';
    }
    y = end + 1;
  }
  return out;
}

// The set pixels of one column as runs of y, "10-23 32-39".
inline std::string columnRuns(const Bitmap& bitmap, int x) {
  std::string out;
  int y = 0;
  while (y < Bitmap::kHeightPixels) {
    if (!bitmap.get(x, y)) {
      ++y;
      continue;
    }
    const int first = y;
    while (y + 1 < Bitmap::kHeightPixels && bitmap.get(x, y + 1)) {
      ++y;
    }
    if (!out.empty()) {
      out += ' ';
    }
    out += std::to_string(first);
    if (y != first) {
      out += '-' + std::to_string(y);
    }
    ++y;
  }
  return out;
}

// A headless machine that also keeps the last graphics page it showed, so a
// test can see a picture that the program has already switched away from.
class SnapshotDevice : public HeadlessDevice {
 public:
  void present(const Screen& screen) override {
    if (screen.mode() == ScreenMode::GraphicsMode) {
      if (!lastGraphics_) {
        lastGraphics_ = std::make_unique<Screen>();
      }
      *lastGraphics_ = screen;
    }
    HeadlessDevice::present(screen);
  }
  const Screen* lastGraphics() const { return lastGraphics_.get(); }

 private:
  std::unique_ptr<Screen> lastGraphics_;
};

// Runs `body`, then ends the program, on `device`; the final page goes to
// the returned screen.
struct Outcome {
  int status = -1;
  std::unique_ptr<Screen> screen = std::make_unique<Screen>();
};

inline Outcome runThenEnd(HeadlessDevice& device,
                          const std::function<void(const Services&)>& body) {
  Outcome outcome;
  outcome.status = runHeadless(
      device,
      [&](const Services& services) {
        body(services);
        services.console.endProgram();
      },
      outcome.screen.get());
  return outcome;
}

// The bitmap of a picture drawn alone on a fresh graphics screen.
inline std::unique_ptr<Screen> drawnAlone(
    const std::function<void(const Services&)>& draw) {
  HeadlessDevice device;
  Outcome outcome = runThenEnd(device, [&](const Services& services) {
    services.console.setMode(ScreenMode::GraphicsMode);
    draw(services);
  });
  return std::move(outcome.screen);
}

}  // namespace orvak::testsupport
