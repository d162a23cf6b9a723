#pragma once

#include <cstdint>
#include <vector>

namespace orvak {

// The game's icon: the title's starship over the planet, drawn by the game's
// own steps and raster on the 640x200 bitmap, shown as the 4:3 screen shows
// it (a pixel 2.4 times as high as wide) and centred in a square. Each lit
// bitmap pixel lights the icon pixel its centre falls in, so the lines stay
// one pixel wide and sharp; up to kLargestShipIconPixels, where an icon
// pixel is still as high as a bitmap row on the screen, no line breaks.
// `sizePixels` x `sizePixels` gray values, row by row (0 black, 255 white).
inline constexpr int kLargestShipIconPixels = 256;
std::vector<std::uint8_t> shipIcon(int sizePixels);

}  // namespace orvak
