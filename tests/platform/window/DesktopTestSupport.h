#pragma once

// What the end-to-end tests on the test's X server share (the window's,
// and the terminal emulators'): waiting for a state, the title's page to
// look for, and a window's pixels as the player sees them. Include it after
// every other header: Xlib's macros (None, Bool) clash with names in them.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include "platform/Canvas.h"
#include "platform/Console.h"
#include "platform/headless/HeadlessDevice.h"
#include "presentation/TitleSequence.h"
#include "tests/support/HeadlessRun.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace orvak {

// The title's page as the headless machine has it when its pause begins:
// the two title lines over the starship.
inline Screen titlePage() {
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
  return page;
}

// Polls `ready` until it holds or `timeout` has passed.
inline bool pollUntil(const std::function<bool()>& ready,
                      std::chrono::steady_clock::duration timeout) {
  constexpr auto kPollInterval = std::chrono::milliseconds(50);
  const auto end = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (ready()) {
      return true;
    }
    if (std::chrono::steady_clock::now() >= end) {
      return false;
    }
    std::this_thread::sleep_for(kPollInterval);
  }
}

// What a window showed when captured.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0xRRGGBB
  std::uint32_t at(int x, int y) const {
    return pixels[static_cast<std::size_t>(y * width + x)];
  }
};

namespace windowcapture {

inline int nativeByteOrder() {
  const std::uint16_t probe = 1;
  return *reinterpret_cast<const std::uint8_t*>(&probe) == 1 ? LSBFirst
                                                             : MSBFirst;
}

inline std::uint32_t channel(unsigned long pixel, unsigned long mask) {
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

}  // namespace windowcapture

// The window's pixels as they are now; nullopt when it is gone.
inline std::optional<Image> captureWindow(Display* display, Window window) {
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display, window, &attributes) == 0) {
    return std::nullopt;
  }
  XImage* shot =
      XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (shot == nullptr) {
    return std::nullopt;
  }
  Image image{attributes.width, attributes.height, {}};
  image.pixels.resize(
      static_cast<std::size_t>(attributes.width * attributes.height));
  // The test server's 24-bit screen comes as 32-bit words in the order of
  // this machine: read straight, since a test's waits capture the window
  // many times over and must notice a state soon after it shows.
  const bool plain = shot->bits_per_pixel == 32 &&
                     shot->byte_order == windowcapture::nativeByteOrder() &&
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
        rgb = (windowcapture::channel(pixel, shot->red_mask) << 16) |
              (windowcapture::channel(pixel, shot->green_mask) << 8) |
              windowcapture::channel(pixel, shot->blue_mask);
      }
      image.pixels[static_cast<std::size_t>(y * image.width + x)] = rgb;
    }
  }
  XDestroyImage(shot);
  return image;
}

// A connection to the test's X server, closed with it; each test's desktop
// adds the lookups and moves it needs.
class DesktopConnection {
 public:
  DesktopConnection() : display_(XOpenDisplay(nullptr)) {}
  ~DesktopConnection() {
    if (display_ != nullptr) {
      XCloseDisplay(display_);
    }
  }
  DesktopConnection(const DesktopConnection&) = delete;
  DesktopConnection& operator=(const DesktopConnection&) = delete;
  bool connected() const { return display_ != nullptr; }

  std::optional<Image> capture(Window window) {
    return captureWindow(display_, window);
  }

 protected:
  Display* display_;
};

}  // namespace orvak
