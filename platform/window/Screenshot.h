#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/page/PageRenderer.h"
#include "platform/page/PageShot.h"

namespace orvak {

// The shape of one page pixel on the 4:3 screen as PNG's pHYs records it:
// pixels per unit across and down, the unit left unknown. The 640-pixel
// rows span 4 units of width and the page's rows 3 of height, so a pixel of
// the 640x200 page is 12/5 = 2.4 times as high as wide, one of the 640x400
// text page 6/5, one of a 1280x960 picture 1.
struct PixelAspect {
  unsigned perUnitAcross = 1;
  unsigned perUnitDown = 1;
  friend constexpr bool operator==(const PixelAspect&,
                                   const PixelAspect&) = default;
};
PixelAspect pixelAspectOf(const Frame& frame);

// The frame as an 8-bit RGB PNG file with its pixel aspect; nullopt when
// libpng fails.
std::optional<std::vector<std::uint8_t>> encodeFramePng(const Frame& frame);

// Saves the frame into `folder` under the first free name orvak9-001.png,
// orvak9-002.png, ... (never over an existing file). Returns the path, or
// nullopt when nothing could be written, with the reason in `failure`.
std::optional<std::filesystem::path> saveScreenshot(
    const Frame& frame,
    const std::filesystem::path& folder,
    std::string* failure = nullptr);

}  // namespace orvak
