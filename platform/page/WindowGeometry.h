#pragma once

namespace orvak {

struct PixelRect {
  int x = 0;
  int y = 0;
  int widthPixels = 0;
  int heightPixels = 0;
  friend constexpr bool operator==(const PixelRect&,
                                   const PixelRect&) = default;
};

struct WindowSize {
  int widthPixels = 0;
  int heightPixels = 0;
  friend constexpr bool operator==(const WindowSize&,
                                   const WindowSize&) = default;
};

// The game's screen is a 4:3 monitor: 640x480 is its smallest whole size.
inline constexpr int kAspectWidth = 4;
inline constexpr int kAspectHeight = 3;
inline constexpr WindowSize kBaseWindowSize{640, 480};

// The largest 4:3 picture that fits an output of this size, centred; the
// rest is black bars. Empty for an empty output.
PixelRect letterbox(int outputWidthPixels, int outputHeightPixels);

// The smallest the window may be made.
inline constexpr WindowSize kMinimumWindowSize{160, 120};

// The window's first size: the largest 4:3 size that fits 15/16 of the
// desktop's usable area each way (room for the title bar and a panel), in
// steps of 32x24 so that it is exactly 4:3; 960x720 on a 1366x768 desktop.
// The sharp scaling keeps any such size crisp. Never below the minimum.
WindowSize defaultWindowSize(int desktopWidthPixels, int desktopHeightPixels);

// The window for a scale the player asked for: that whole multiple of
// 640x480 where it fits the desktop as the first size does (15/16 of the
// usable area each way), else the first size, the largest that fits, so
// that asking for more never opens less than asking for nothing.
struct ScaledWindow {
  WindowSize size;
  int scale = 1;        // 0 when it does not fit: the first size
  bool shrunk = false;  // smaller than asked
  friend constexpr bool operator==(const ScaledWindow&,
                                   const ScaledWindow&) = default;
};
ScaledWindow scaledWindowSize(int scale,
                              int desktopWidthPixels,
                              int desktopHeightPixels);

// The window manager's frame around a window: its title bar and borders.
struct WindowFrame {
  int topPixels = 0;
  int leftPixels = 0;
  int bottomPixels = 0;
  int rightPixels = 0;
};

// Where a window of `size` opens on the desktop's usable area (the inside
// of its frame, which goes around it): the framed window centred, and
// never above or left of the area, so that a title bar stays in reach.
PixelRect windowPlacement(WindowSize size,
                          PixelRect desktop,
                          WindowFrame frame = {});

// Sharp scaling: the page is first blown up by whole factors with square
// pixel copies, to at least the size of the picture, then smoothed down the
// last fraction, so edges stay within one output pixel and nothing blurs.
// These are the whole factors for a page of `pageWidthPixels` x
// `pageHeightPixels` shown in `picture` (each at least 1).
struct WholeScale {
  int horizontal = 1;
  int vertical = 1;
  friend constexpr bool operator==(const WholeScale&,
                                   const WholeScale&) = default;
};
WholeScale sharpPrescale(const PixelRect& picture,
                         int pageWidthPixels,
                         int pageHeightPixels);

}  // namespace orvak
