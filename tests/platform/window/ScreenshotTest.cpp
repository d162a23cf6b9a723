/*
 * Saves small made-up frames as PNG files in a temporary folder and reads them back with libpng,
 * to check the pixels, the pixel shape and the file names. Failed saves are tested as well: they
 * must return nothing and leave no file behind. The full disk is acted out in a child process,
 * which reports to the test through a pipe and its exit status.
 */
#include "platform/window/Screenshot.h"

#include <gtest/gtest.h>
#include <png.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace orvak {
namespace {

struct ReadBack {
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  int colorType = -1;
  png_uint_32 perUnitAcross = 0;
  png_uint_32 perUnitDown = 0;
  // Starts at -1 because PNG_RESOLUTION_UNKNOWN is 0: a file without a pHYs chunk leaves this
  // untouched and fails the check.
  int unit = -1;
  std::vector<png_byte> rgb;
};

std::optional<ReadBack> readPng(const std::filesystem::path& path) {
  // Closes the file on every return, the one after a libpng error included.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(
      std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) {
    return std::nullopt;
  }
  png_structp png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  ReadBack back;
  // With no error handlers given, libpng jumps back here when a later call fails, and setjmp then
  // returns nonzero.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return std::nullopt;
  }
  png_init_io(png, file.get());
  png_read_info(png, info);
  back.width = png_get_image_width(png, info);
  back.height = png_get_image_height(png, info);
  back.colorType = png_get_color_type(png, info);
  png_get_pHYs(png, info, &back.perUnitAcross, &back.perUnitDown, &back.unit);
  // Three bytes per pixel, as 8-bit RGB has them; row y starts at y * width * 3.
  back.rgb.resize(static_cast<std::size_t>(back.width) * back.height * 3);
  for (png_uint_32 y = 0; y < back.height; ++y) {
    png_read_row(png, &back.rgb[static_cast<std::size_t>(y) * back.width * 3],
                 nullptr);
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return back;
}

class ScreenshotTest : public testing::Test {
 protected:
  void SetUp() override {
    // An array and not a pointer to a literal, because mkdtemp writes the unique name over the
    // X's.
    char pattern[] = "/tmp/orvak9-screenshot-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::filesystem::path folder_;
};

// Black but for two marks. The width stays at the Frame's default, which has to be 640 for the
// pixel count to fit.
Frame frameOf(int height) {
  Frame frame;
  frame.heightPixels = height;
  frame.pixels.assign(static_cast<std::size_t>(640 * height), 0x000000);
  // Three different bytes, so that swapped channels show; the white last pixel shows that the
  // final row was written.
  frame.pixels[1] = 0xAA5500;  // (1, 0) brown
  frame.pixels[static_cast<std::size_t>(640 * height - 1)] = 0xFFFFFF;
  return frame;
}

TEST_F(ScreenshotTest, PngHoldsThePageAndItsFourByThreePixelShape) {
  struct Case {
    int height;
    png_uint_32 across;
    png_uint_32 down;
  };
  // 640 pixels span 4 units and the rows 3: 2.4 and 1.2 times as high as
  // wide.
  constexpr Case kCases[] = {{200, 12, 5}, {400, 6, 5}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.height);
    const auto path = saveScreenshot(frameOf(c.height), folder_);
    ASSERT_TRUE(path.has_value());
    const auto back = readPng(*path);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->width, 640u);
    EXPECT_EQ(back->height, static_cast<png_uint_32>(c.height));
    EXPECT_EQ(back->colorType, PNG_COLOR_TYPE_RGB);
    // 640 / 4 is 160 pixels per unit across, and 200 / 3 is 66.7 down: 160 / 66.7 = 2.4 = 12 / 5.
    // With 400 rows it is 160 / 133.3 = 6 / 5.
    EXPECT_EQ(back->perUnitAcross, c.across);
    EXPECT_EQ(back->perUnitDown, c.down);
    EXPECT_EQ(back->unit, PNG_RESOLUTION_UNKNOWN);
    EXPECT_EQ(back->rgb[0], 0);
    // Bytes 3 to 5 are the second pixel, 0xAA5500.
    EXPECT_EQ(back->rgb[3], 0xAA);
    EXPECT_EQ(back->rgb[4], 0x55);
    EXPECT_EQ(back->rgb[5], 0x00);
    EXPECT_EQ(back->rgb.back(), 0xFF);
  }
}

TEST(PixelAspectTest, AnyFrameFillsTheFourByThreeScreen) {
  struct Case {
    int width;
    int height;
    PixelAspect aspect;
  };
  // The aspect is 3 * width to 4 * height in lowest terms: 1280x800 gives 3840 to 3200, so 6 to 5.
  // A width of 0 has no such ratio and gives 1 to 1.
  constexpr Case kCases[] = {
      {640, 400, {6, 5}},  {640, 200, {12, 5}},
      {1280, 960, {1, 1}}, {960, 720, {1, 1}},  // square pixels
      {1280, 800, {6, 5}}, {0, 400, {1, 1}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    Frame frame;
    frame.widthPixels = c.width;
    frame.heightPixels = c.height;
    EXPECT_EQ(pixelAspectOf(frame), c.aspect);
  }
}

TEST_F(ScreenshotTest, EachShotGetsANewNameAndNothingIsOverwritten) {
  {
    // The inner block closes the stream, so the text is on disk before the first shot looks for a
    // name.
    std::ofstream keep(folder_ / "orvak9-001.png");
    keep << "an earlier picture";
  }
  const auto first = saveScreenshot(frameOf(200), folder_);
  const auto second = saveScreenshot(frameOf(400), folder_);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->filename(), "orvak9-002.png");
  EXPECT_EQ(second->filename(), "orvak9-003.png");
  std::ifstream kept(folder_ / "orvak9-001.png");
  std::stringstream content;
  content << kept.rdbuf();
  EXPECT_EQ(content.str(), "an earlier picture");
}

TEST_F(ScreenshotTest, AFolderThatCannotBeWrittenGivesNothing) {
  EXPECT_FALSE(saveScreenshot(frameOf(200), folder_ / "missing").has_value());
  // A frame whose pixels do not fill it is refused, not read past its end.
  Frame broken;
  broken.heightPixels = 200;
  // 10 pixels where 640 * 200 = 128000 are needed.
  broken.pixels.resize(10);
  EXPECT_FALSE(saveScreenshot(broken, folder_).has_value());
  // Also shows that the folder "missing" was not created.
  EXPECT_TRUE(std::filesystem::is_empty(folder_));
}

TEST_F(ScreenshotTest, AFullDiskSaysWhyAndLeavesNoTornFile) {
  // In a child, so that what stands in for the full disk stays there: a
  // tmpfs of one page in a mount namespace of its own where the system
  // allows one, else the file size limit.
  struct Case {
    const char* name;
    bool tmpfs;
    const char* reason;
  };
  constexpr Case kCases[] = {
      {"a full tmpfs", true, "No space left on device"},
      {"a file size limit", false, "File too large"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // The child writes the failure text here. Its exit status is 0 when the save was refused, 1
    // when it succeeded and 3 when the mounts are not allowed.
    int answer[2];
    ASSERT_EQ(pipe(answer), 0);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      close(answer[0]);
      if (c.tmpfs) {
        // The order matters: first a mount namespace of its own, then private mounts, so that the
        // tmpfs does not spread to the rest of the system.
        if (unshare(CLONE_NEWNS) != 0 ||
            mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", folder_.c_str(), "tmpfs", 0, "size=4k") != 0) {
          // Ends the child at once; a plain return would run the fixture's TearDown in it as well.
          _exit(3);
        }
      } else {
        // By default this signal kills the process; ignored, it lets the write past the limit fail
        // with an error that can be reported.
        std::signal(SIGXFSZ, SIG_IGN);
        // The limit of 100 bytes applies to files, not to the pipe that carries the answer.
        const rlimit limit{.rlim_cur = 100, .rlim_max = RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &limit);
      }
      // Noise, which no compression makes smaller than the disk.
      Frame frame = frameOf(200);
      std::uint32_t noise = 1;
      for (std::uint32_t& pixel : frame.pixels) {
        // Wraps at 32 bits. The shift drops the low 8 bits and leaves a 24-bit colour: the first
        // pixel is 1015568748 >> 8 = 0x3C8859.
        noise = noise * 1664525u + 1013904223u;
        pixel = noise >> 8;
      }
      std::string failure;
      const bool saved = saveScreenshot(frame, folder_, &failure).has_value();
      // Looked up in the child, because the parent does not see the child's tmpfs. The added words
      // make the comparison with the reason fail.
      failure += std::filesystem::is_empty(folder_) ? "" : " (a file is left)";
      [[maybe_unused]] const ssize_t n =
          write(answer[1], failure.data(), failure.size());
      _exit(saved ? 1 : 0);
    }
    // While the parent held this end open, the read loop below would never reach the end of the
    // pipe.
    close(answer[1]);
    std::string failure;
    char bytes[256];
    for (ssize_t n; (n = read(answer[0], bytes, sizeof bytes)) > 0;) {
      failure.append(bytes, static_cast<std::size_t>(n));
    }
    close(answer[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 3) {
      continue;  // no mount namespace here
    }
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(failure, c.reason);
  }
}

}  // namespace
}  // namespace orvak
