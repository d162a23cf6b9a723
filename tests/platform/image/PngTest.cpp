/*
 * Writes small images with writePngFile and reads them back with libpng calls made here, comparing
 * size, colour type, samples and recorded aspect. The failure test hands the writer a missing
 * folder, too few samples and targets that run out of room; it expects a reason back and no
 * partial file. The files of each test go to a folder that the fixture makes before it and removes
 * after it.
 */
#include "platform/image/Png.h"

#include <gtest/gtest.h>
#include <png.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace orvak {
namespace {

namespace fs = std::filesystem;

struct Decoded {
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  // No PNG colour type is negative, so a file that could not be opened or read cannot pass for a
  // decoded one.
  int colorType = -1;
  std::vector<std::uint8_t> samples;
  png_uint_32 perUnitAcross = 0;
  png_uint_32 perUnitDown = 0;
};

Decoded decode(const fs::path& path) {
  Decoded decoded;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    return decoded;
  }
  png_structp png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports an error by jumping back to this point with a nonzero value. The reading is
  // then skipped and control falls through to the cleanup, so the read struct and the file are
  // released either way.
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file);
    png_read_info(png, info);
    decoded.width = png_get_image_width(png, info);
    decoded.height = png_get_image_height(png, info);
    decoded.colorType = png_get_color_type(png, info);
    int unit = 0;
    // Without a pHYs chunk this call leaves its outputs as they were, so both numbers stay 0. The
    // cases below rely on that for images with no aspect.
    png_get_pHYs(png, info, &decoded.perUnitAcross, &decoded.perUnitDown,
                 &unit);
    const std::size_t rowBytes = png_get_rowbytes(png, info);
    decoded.samples.resize(rowBytes * decoded.height);
    for (png_uint_32 y = 0; y < decoded.height; ++y) {
      png_read_row(png, decoded.samples.data() + y * rowBytes, nullptr);
    }
  }
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(file);
  return decoded;
}

class PngTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ =
        fs::path(testing::TempDir()) / ("png-test-" + std::to_string(getpid()));
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  fs::path folder_;
};

TEST_F(PngTest, GreyAndColourImagesComeBackAsWritten) {
  const std::vector<std::uint8_t> grey = {0, 255, 255, 0, 128, 7};
  const std::vector<std::uint8_t> rgb = {255, 0, 0, 0, 255, 0, 0, 0, 255};
  const std::vector<std::uint8_t> greyAlpha = {255, 0, 0, 255, 255, 128};
  struct Case {
    PngImage image;
    int colorType;
    png_uint_32 perUnitAcross;  // 0 where no aspect is recorded
    png_uint_32 perUnitDown;
  };
  // The samples must fill each image exactly: 3 x 2 x 1 channel is 6 bytes, 3 x 1 x 3 is 9, and 1
  // x 3 x 2 is 6.
  const Case cases[] = {
      {{.widthPixels = 3,
        .heightPixels = 2,
        .channels = PngImage::Channels::Gray,
        .samples = grey,
        .aspect = std::nullopt},
       PNG_COLOR_TYPE_GRAY,
       0,
       0},
      {{.widthPixels = 3,
        .heightPixels = 1,
        .channels = PngImage::Channels::Rgb,
        .samples = rgb,
        .aspect = PngImage::Aspect{12, 5}},
       PNG_COLOR_TYPE_RGB,
       12,
       5},
      {{.widthPixels = 1,
        .heightPixels = 3,
        .channels = PngImage::Channels::GrayAlpha,
        .samples = greyAlpha,
        .aspect = std::nullopt},
       PNG_COLOR_TYPE_GRAY_ALPHA,
       0,
       0},
  };
  for (const Case& c : cases) {
    const fs::path path = folder_ / "picture.png";
    ASSERT_EQ(writePngFile(c.image, path), std::nullopt);
    const Decoded decoded = decode(path);
    EXPECT_EQ(decoded.width, static_cast<png_uint_32>(c.image.widthPixels));
    EXPECT_EQ(decoded.height, static_cast<png_uint_32>(c.image.heightPixels));
    EXPECT_EQ(decoded.colorType, c.colorType);
    EXPECT_EQ(decoded.samples,
              std::vector<std::uint8_t>(c.image.samples.begin(),
                                        c.image.samples.end()));
    EXPECT_EQ(decoded.perUnitAcross, c.perUnitAcross);
    EXPECT_EQ(decoded.perUnitDown, c.perUnitDown);
  }
}

TEST_F(PngTest, AFailedWriteSaysWhyAndLeavesNoFileBehind) {
  const std::vector<std::uint8_t> grey(640 * 200, 255);
  const PngImage page{.widthPixels = 640,
                      .heightPixels = 200,
                      .channels = PngImage::Channels::Gray,
                      .samples = grey,
                      .aspect = std::nullopt};
  // No folder to write into.
  EXPECT_NE(writePngFile(page, folder_ / "missing" / "x.png"), std::nullopt);
  // Samples that do not fill the image.
  const PngImage torn{.widthPixels = 640,
                      .heightPixels = 201,
                      .channels = PngImage::Channels::Gray,
                      .samples = grey,
                      .aspect = std::nullopt};
  // The image asks for 640 x 201 = 128640 samples and gets 128000, one row too few.
  EXPECT_NE(writePngFile(torn, folder_ / "torn.png"), std::nullopt);
  EXPECT_FALSE(fs::exists(folder_ / "torn.png"));
  // A full device: the failure is reported and the device is left alone.
  if (fs::exists("/dev/full")) {
    EXPECT_NE(writePngFile(page, "/dev/full"), std::nullopt);
    // Cleaning up by path after the failed write would delete the device node itself if the test
    // ran with the rights to do so.
    EXPECT_TRUE(fs::exists("/dev/full"));
  }
  // A disk that fills up half way: the partial file is taken away. The
  // file size limit stands in for the full disk, in a child so that the
  // limit stays there.
  const fs::path partial = folder_ / "partial.png";
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    // By default SIGXFSZ kills a process that writes past its limit. Ignored, it lets the write
    // fail with an error that the writer can report.
    std::signal(SIGXFSZ, SIG_IGN);
    // Even a plain page outgrows 100 bytes: 200 rows of 641 bytes, filter byte included, make
    // 128200, and deflate shrinks data by at most about 1032 to 1, which leaves some 124 bytes
    // before the PNG's own chunks.
    const rlimit limit{.rlim_cur = 100, .rlim_max = RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &limit);
    const bool failed = writePngFile(page, partial).has_value();
    // _exit ends the child at once, so it neither runs TearDown on the shared folder nor flushes
    // output buffers copied from the parent. The exit status is how its result reaches the parent.
    _exit(failed ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_FALSE(fs::exists(partial));
}

}  // namespace
}  // namespace orvak
