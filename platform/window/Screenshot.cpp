#include "platform/window/Screenshot.h"

#include <fcntl.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "platform/OutputFile.h"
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

std::optional<std::vector<std::uint8_t>> encodeFramePng(const Frame& frame) {
  std::vector<std::uint8_t> samples(frame.pixels.size() * 3);
  for (std::size_t i = 0; i < frame.pixels.size(); ++i) {
    const std::array<std::uint8_t, 3> rgb = rgbBytes(frame.pixels[i]);
    std::copy(rgb.begin(), rgb.end(), samples.begin() + i * 3);
  }
  const PixelAspect aspect = pixelAspectOf(frame);
  return encodePng(PngImage{
      .widthPixels = frame.widthPixels,
      .heightPixels = frame.heightPixels,
      .channels = PngImage::Channels::Rgb,
      .samples = samples,
      .aspect = PngImage::Aspect{aspect.perUnitAcross, aspect.perUnitDown}});
}

std::optional<std::filesystem::path> saveScreenshot(
    const Frame& frame,
    const std::filesystem::path& folder,
    std::string* failure) {
  const std::optional<std::vector<std::uint8_t>> bytes = encodeFramePng(frame);
  const auto fail = [failure](std::string why) {
    if (failure != nullptr) {
      *failure = std::move(why);
    }
    return std::nullopt;
  };
  if (!bytes) {
    return fail("the picture has no pixels to write");
  }
  for (int number = 1; number <= kMostScreenshots; ++number) {
    char name[32];
    std::snprintf(name, sizeof name, "orvak9-%03d.png", number);
    const std::filesystem::path path = folder / name;
    // Made new or not at all, so an earlier picture is never overwritten,
    // even by a second copy of the game.
    const int error = writeWholeFile(
        path, {reinterpret_cast<const char*>(bytes->data()), bytes->size()},
        O_CREAT | O_EXCL);
    if (error == EEXIST) {
      continue;
    }
    if (error != 0) {
      return fail(outputFailure(error));
    }
    return path;
  }
  return fail("it holds " + std::to_string(kMostScreenshots) +
              " screenshots already");
}

}  // namespace orvak
