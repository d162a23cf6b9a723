// Writes the game's icon, the starship of the title drawn by the game's own
// steps, as a square PNG of grey over a transparent ground, of any size;
// with --maskable, on an opaque black ground with the ship inside the
// middle three fifths, which a phone's launcher may cut to any shape
// (a circle of four fifths keeps all of it):
//
//   shipicon [--maskable] SIZE OUT.png
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/image/Png.h"
#include "tools/icon/ShipIcon.h"

namespace {

// The ship at three fifths of `size`, centred on opaque black, in grey.
std::vector<std::uint8_t> maskableIcon(int size) {
  const int inner = std::max(1, size * 3 / 5);
  const std::vector<std::uint8_t> ship = orvak::shipIcon(inner);
  std::vector<std::uint8_t> grey(static_cast<std::size_t>(size) * size, 0);
  const int offset = (size - inner) / 2;
  for (int y = 0; y < inner; ++y) {
    for (int x = 0; x < inner; ++x) {
      const std::size_t from = 2 * (static_cast<std::size_t>(y) * inner + x);
      grey[static_cast<std::size_t>(y + offset) * size + x + offset] =
          static_cast<std::uint8_t>(ship[from] * ship[from + 1] / 255);
    }
  }
  return grey;
}

}  // namespace

int main(int argc, char** argv) {
  const bool maskable = argc > 1 && std::string_view(argv[1]) == "--maskable";
  if (maskable) {
    --argc;
    ++argv;
  }
  int size = 0;
  const std::string_view sizeText = argc == 3 ? argv[1] : "";
  const auto [end, fault] =
      std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size);
  if (argc != 3 || fault != std::errc() ||
      end != sizeText.data() + sizeText.size() || size < 1 ||
      size > orvak::kLargestShipIconPixels) {
    std::fprintf(stderr,
                 "usage: shipicon [--maskable] SIZE OUT.png (SIZE 1 to %d)\n",
                 orvak::kLargestShipIconPixels);
    return 2;
  }
  const std::vector<std::uint8_t> pixels =
      maskable ? maskableIcon(size) : orvak::shipIcon(size);
  const orvak::PngImage icon{
      .widthPixels = size,
      .heightPixels = size,
      .channels = maskable ? orvak::PngImage::Channels::Gray
                           : orvak::PngImage::Channels::GrayAlpha,
      .samples = pixels,
      .aspect = std::nullopt};
  if (const std::optional<std::string> failure =
          orvak::writePngFile(icon, argv[2])) {
    std::fprintf(stderr, "shipicon: cannot write '%s': %s\n", argv[2],
                 failure->c_str());
    return 1;
  }
  return 0;
}
