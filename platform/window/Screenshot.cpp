#include "platform/window/Screenshot.h"

#include <png.h>

#include <cerrno>
#include <memory>
#include <numeric>
#include <vector>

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
  const unsigned across = kAspectAcross * static_cast<unsigned>(frame.widthPixels);
  const unsigned down = kAspectDown * static_cast<unsigned>(frame.heightPixels);
  const unsigned common = std::gcd(across, down);
  return PixelAspect{across / common, down / common};
}

bool writeFramePng(const Frame& frame, std::FILE* file) {
  if (file == nullptr || frame.widthPixels <= 0 || frame.heightPixels <= 0 ||
      frame.pixels.size() != static_cast<std::size_t>(frame.widthPixels) *
                                 static_cast<std::size_t>(frame.heightPixels)) {
    return false;
  }
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) {
    return false;
  }
  png_infop info = png_create_info_struct(png);
  // libpng reports errors by longjmp; the rows are made before the jump
  // point so nothing with a destructor is skipped.
  const auto width = static_cast<std::size_t>(frame.widthPixels);
  std::vector<png_byte> rows(frame.pixels.size() * 3);
  for (std::size_t i = 0; i < frame.pixels.size(); ++i) {
    rows[i * 3] = static_cast<png_byte>(frame.pixels[i] >> 16);
    rows[i * 3 + 1] = static_cast<png_byte>(frame.pixels[i] >> 8);
    rows[i * 3 + 2] = static_cast<png_byte>(frame.pixels[i]);
  }
  const PixelAspect aspect = pixelAspectOf(frame);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(frame.widthPixels),
               static_cast<png_uint_32>(frame.heightPixels), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_pHYs(png, info, aspect.perUnitAcross, aspect.perUnitDown,
               PNG_RESOLUTION_UNKNOWN);
  png_write_info(png, info);
  for (int y = 0; y < frame.heightPixels; ++y) {
    png_write_row(png, &rows[static_cast<std::size_t>(y) * width * 3]);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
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
