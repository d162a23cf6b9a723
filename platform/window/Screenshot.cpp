#include "platform/window/Screenshot.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <memory>
#include <numeric>
#include <vector>

#include "platform/image/Png.h"
#include "platform/page/PageScaler.h"
#include "platform/page/Palette.h"

namespace orvak {

namespace {

// The 4:3 screen, turned around: pixels per unit go as 3 across to 4 down.
constexpr unsigned kAspectAcross = 3;
constexpr unsigned kAspectDown = 4;
constexpr int kMostScreenshots = 999;

}  // namespace

PixelAspect pixelAspectOf(const Frame& frame) {
  if (frame.heightPixels <= 0 || frame.widthPixels <= 0) {
    return PixelAspect{};
  }
  // A frame of any size fills the 4:3 screen: its pixels are 4/width wide
  // and 3/height high, so 3 x width of them go across a unit for every
  // 4 x height down.
  const unsigned across =
      kAspectAcross * static_cast<unsigned>(frame.widthPixels);
  const unsigned down = kAspectDown * static_cast<unsigned>(frame.heightPixels);
  const unsigned common = std::gcd(across, down);
  return PixelAspect{across / common, down / common};
}

bool writeFramePng(const Frame& frame, std::FILE* file) {
  std::vector<std::uint8_t> samples(frame.pixels.size() * 3);
  for (std::size_t i = 0; i < frame.pixels.size(); ++i) {
    const std::array<std::uint8_t, 3> rgb = rgbBytes(frame.pixels[i]);
    std::copy(rgb.begin(), rgb.end(), samples.begin() + i * 3);
  }
  const PixelAspect aspect = pixelAspectOf(frame);
  return writePng(PngImage{.widthPixels = frame.widthPixels,
                           .heightPixels = frame.heightPixels,
                           .channels = PngImage::Channels::Rgb,
                           .samples = samples,
                           .aspect = PngImage::Aspect{aspect.perUnitAcross,
                                                      aspect.perUnitDown}},
                  file);
}

std::optional<std::filesystem::path> saveScreenshot(
    const Frame& frame,
    const std::filesystem::path& folder) {
  for (int number = 1; number <= kMostScreenshots; ++number) {
    char name[32];
    std::snprintf(name, sizeof name, "orvak9-%03d.png", number);
    const std::filesystem::path path = folder / name;
    // "x": the file is made new or not at all, so an earlier picture is
    // never overwritten, even by a second copy of the game.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(
        std::fopen(path.c_str(), "wbx"), &std::fclose);
    if (!file) {
      if (errno == EEXIST) {
        continue;
      }
      return std::nullopt;
    }
    const bool written = writeFramePng(frame, file.get());
    if (std::fclose(file.release()) != 0 || !written) {
      std::error_code ignored;
      std::filesystem::remove(path, ignored);
      return std::nullopt;
    }
    return path;
  }
  return std::nullopt;
}

}  // namespace orvak
