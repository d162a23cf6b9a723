#pragma once

#include <cstdint>
#include <vector>

namespace orvak {

// The game's icon: the title's starship over the planet, drawn by the game's
// own steps and raster on the 640x200 bitmap, shown as the 4:3 screen shows
// it (a pixel 2.4 times as high as wide) and centred in a square. Its lines
// are white, edged in black on each side, over a transparent ground, so the
// ship reads on a dark panel and a light one alike; both the white and its
// edge widen with the icon, from about a pixel each at 16x16, so the small
// icons show solid strokes and the large ones keep the drawing open.
// `sizePixels` x `sizePixels` pixels, row by row, each a grey value (0
// black, 255 white) and then its opacity (0 transparent, 255 opaque).
inline constexpr int kLargestShipIconPixels = 4096;
inline constexpr int kOpenShipIconPixels = 48;
std::vector<std::uint8_t> shipIcon(int sizePixels);

}  // namespace orvak
