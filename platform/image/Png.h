#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace orvak {

// An image to write: rows top to bottom, one byte a pixel for grey, two
// (grey, then opacity) for grey over a transparent ground, three (red,
// green, blue) for colour.
struct PngImage {
  enum class Channels : std::uint8_t { Gray = 1, GrayAlpha = 2, Rgb = 3 };

  int widthPixels = 0;
  int heightPixels = 0;
  Channels channels = Channels::Gray;
  std::span<const std::uint8_t> samples;
  // The shape of a pixel as PNG's pHYs records it (pixels per unit across
  // and down, the unit left unknown); square when not given.
  struct Aspect {
    unsigned perUnitAcross = 1;
    unsigned perUnitDown = 1;
  };
  std::optional<Aspect> aspect;

  bool wellFormed() const;
};

// The PNG file's bytes for `image`; nullopt when the image is not well
// formed or libpng fails (its own messages are kept off the terminal).
std::optional<std::vector<std::uint8_t>> encodePng(const PngImage& image);

// Writes `image` to a new file at `path`, replacing any file there. On any
// failure (the open, a write, the close) nothing is left at `path` and the
// reason comes back as one line; nullopt when the file is whole.
std::optional<std::string> writePngFile(const PngImage& image,
                                        const std::filesystem::path& path);

}  // namespace orvak
