// Writes the game's icon, the starship of the title drawn by the game's own
// steps, as a square PNG of grey over a transparent ground, of any size:
//
//   shipicon SIZE OUT.png
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/image/Png.h"
#include "tools/icon/ShipIcon.h"

int main(int argc, char** argv) {
  int size = 0;
  const std::string_view sizeText = argc == 3 ? argv[1] : "";
  const auto [end, fault] =
      std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size);
  if (argc != 3 || fault != std::errc() ||
      end != sizeText.data() + sizeText.size() || size < 1 ||
      size > orvak::kLargestShipIconPixels) {
    std::fprintf(stderr, "usage: shipicon SIZE OUT.png (SIZE 1 to %d)\n",
                 orvak::kLargestShipIconPixels);
    return 2;
  }
  const std::vector<std::uint8_t> pixels = orvak::shipIcon(size);
  const orvak::PngImage icon{.widthPixels = size,
                             .heightPixels = size,
                             .channels = orvak::PngImage::Channels::GrayAlpha,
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
