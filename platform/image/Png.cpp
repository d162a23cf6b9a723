#include "platform/image/Png.h"

#include <png.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <system_error>

namespace orvak {

namespace {

// libpng reports an error by calling this and jumping back to setjmp; the
// message is dropped, the caller says what failed in its own words.
[[noreturn]] void jumpOnError(png_structp png, png_const_charp /*message*/) {
  png_longjmp(png, 1);
}

void ignoreWarning(png_structp /*png*/, png_const_charp /*message*/) {}

// The default write callback reports a short fwrite as an error too; the
// flush callback is where a full disk shows up for buffered files.
void flushOrFail(png_structp png) {
  auto* file = static_cast<std::FILE*>(png_get_io_ptr(png));
  if (std::fflush(file) != 0) {
    png_error(png, "flush");
  }
}

void writeOrFail(png_structp png, png_bytep data, png_size_t length) {
  auto* file = static_cast<std::FILE*>(png_get_io_ptr(png));
  if (std::fwrite(data, 1, length, file) != length) {
    png_error(png, "write");
  }
}

}  // namespace

bool PngImage::wellFormed() const {
  return widthPixels > 0 && heightPixels > 0 &&
         samples.size() == static_cast<std::size_t>(widthPixels) *
                               static_cast<std::size_t>(heightPixels) *
                               static_cast<std::size_t>(channels);
}

bool writePng(const PngImage& image, std::FILE* file) {
  if (file == nullptr || !image.wellFormed()) {
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr,
                                            jumpOnError, ignoreWarning);
  if (png == nullptr) {
    return false;
  }
  png_infop info = png_create_info_struct(png);
  // Nothing with a destructor lives between here and the jump back.
  const std::size_t rowBytes = static_cast<std::size_t>(image.widthPixels) *
                               static_cast<std::size_t>(image.channels);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, file, writeOrFail, flushOrFail);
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
  png_write_flush(png);
  png_destroy_write_struct(&png, &info);
  return true;
}

std::optional<std::string> writePngFile(const PngImage& image,
                                        const std::filesystem::path& path) {
  if (!image.wellFormed()) {
    return "the picture has no pixels to write";
  }
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    return std::strerror(errno);
  }
  // Only a file of our own is taken away again: never a device such as
  // /dev/full, nor a pipe.
  struct stat status {};
  const bool regular =
      fstat(fileno(file), &status) == 0 && S_ISREG(status.st_mode);
  errno = 0;
  const bool written = writePng(image, file);
  const int writeErrno = errno;
  errno = 0;
  const bool closed = std::fclose(file) == 0;
  const int closeErrno = errno;
  if (written && closed) {
    return std::nullopt;
  }
  if (regular) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
  }
  const int reason = !written ? writeErrno : closeErrno;
  return reason != 0 ? std::strerror(reason) : "the file could not be written";
}

}  // namespace orvak
