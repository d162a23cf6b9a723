// Writes the game's icon, the starship of the title drawn by the game's own
// steps, as a square gray PNG:
//
//   shipicon SIZE OUT.png
#include <png.h>

#include <charconv>
#include <cstdio>
#include <memory>
#include <string_view>

#include "tools/icon/ShipIcon.h"

namespace {

bool writeGrayPng(const char* path,
                  int size,
                  const std::vector<std::uint8_t>& pixels) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path, "wb"),
                                                       &std::fclose);
  if (!file) {
    return false;
  }
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png == nullptr ? nullptr : png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(size),
               static_cast<png_uint_32>(size), 8, PNG_COLOR_TYPE_GRAY,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < size; ++y) {
    png_write_row(png, &pixels[static_cast<std::size_t>(y * size)]);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(file.release()) == 0;
}

}  // namespace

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
  if (!writeGrayPng(argv[2], size, orvak::shipIcon(size))) {
    std::fprintf(stderr, "shipicon: cannot write '%s'\n", argv[2]);
    std::remove(argv[2]);
    return 1;
  }
  return 0;
}
