/*
 * Encodes an image in memory through libpng, then writes the finished bytes to disk in one call.
 * Because encoding comes first, an image that can't be encoded leaves the file at the path
 * untouched. The callbacks at the top connect libpng to encodePng: one collects its output in a
 * vector, another turns its errors into a jump back to the cleanup there.
 */
#include "platform/image/Png.h"

#include <fcntl.h>
#include <png.h>

#include "platform/OutputFile.h"

namespace orvak {

namespace {

// libpng reports an error by calling this and jumping back to setjmp; the
// message is dropped, the caller says what failed in its own words.
[[noreturn]] void jumpOnError(png_structp png, png_const_charp /*message*/) {
  // libpng requires that an error handler never returns. The 1 is what setjmp then yields in
  // encodePng, which sends it to its cleanup.
  png_longjmp(png, 1);
}

void ignoreWarning(png_structp /*png*/, png_const_charp /*message*/) {}

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
  // The pointer is the vector that encodePng passed to png_set_write_fn.
  auto* bytes = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  bytes->insert(bytes->end(), data, data + length);
}

// Given because libpng would otherwise use its own flush, which takes the io pointer for a FILE.
void flushNothing(png_structp /*png*/) {}

}  // namespace

bool PngImage::wellFormed() const {
  // Both sizes are checked as positive before the casts, so no negative number turns into a huge
  // one. A 4 by 2 Rgb image needs 4 * 2 * 3 = 24 samples.
  return widthPixels > 0 && heightPixels > 0 &&
         samples.size() == static_cast<std::size_t>(widthPixels) *
                               static_cast<std::size_t>(heightPixels) *
                               static_cast<std::size_t>(channels);
}

std::optional<std::vector<std::uint8_t>> encodePng(const PngImage& image) {
  if (!image.wellFormed()) {
    return std::nullopt;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr,
                                            jumpOnError, ignoreWarning);
  if (png == nullptr) {
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes;
  png_infop info = png_create_info_struct(png);
  // Nothing with a destructor lives between here and the jump back.
  const std::size_t rowBytes = static_cast<std::size_t>(image.widthPixels) *
                               static_cast<std::size_t>(image.channels);
  // setjmp yields 0 when first called and 1 when jumpOnError comes back, so a missing info struct
  // and a later libpng error share this cleanup.
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return std::nullopt;
  }
  png_set_write_fn(png, &bytes, appendBytes, flushNothing);
  int colorType = PNG_COLOR_TYPE_GRAY;
  switch (image.channels) {
    case PngImage::Channels::Gray:
      break;
    case PngImage::Channels::GrayAlpha:
      colorType = PNG_COLOR_TYPE_GRAY_ALPHA;
      break;
    case PngImage::Channels::Rgb:
      colorType = PNG_COLOR_TYPE_RGB;
      break;
  }
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.widthPixels),
               static_cast<png_uint_32>(image.heightPixels), 8, colorType,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  // Has to be set before png_write_info, which writes the chunks that go ahead of the pixels.
  if (image.aspect) {
    png_set_pHYs(png, info, image.aspect->perUnitAcross,
                 image.aspect->perUnitDown, PNG_RESOLUTION_UNKNOWN);
  }
  png_write_info(png, info);
  for (int y = 0; y < image.heightPixels; ++y) {
    // libpng takes the row as writable but only reads it.
    png_write_row(
        png, const_cast<png_bytep>(image.samples.data() +
                                   static_cast<std::size_t>(y) * rowBytes));
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return bytes;
}

std::optional<std::string> writePngFile(const PngImage& image,
                                        const std::filesystem::path& path) {
  const std::optional<std::vector<std::uint8_t>> bytes = encodePng(image);
  if (!bytes) {
    return "the picture has no pixels to write";
  }
  const int error = writeWholeFile(
      path, {reinterpret_cast<const char*>(bytes->data()), bytes->size()},
      O_CREAT | O_TRUNC);
  if (error != 0) {
    return outputFailure(error);
  }
  return std::nullopt;
}

}  // namespace orvak
