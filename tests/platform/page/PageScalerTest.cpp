/*
 * Scales small made-up pages into a window buffer and checks the pixels, then checks the two
 * calculations that limit redrawing. changedAreas finds which parts of a page differ between two
 * frames, and windowAreaOf maps a part of the page to the window pixels it can affect. PageScaler
 * has to be configured with the page size and the picture's place before it scales or maps. The
 * mapping is tested against full redraws: whatever differs between two scaled pages must lie in
 * the reported area.
 */
#include "platform/page/PageScaler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvak {
namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;

Frame frameOf(int width, int height, std::uint32_t color = kBlack) {
  Frame frame;
  frame.widthPixels = width;
  frame.heightPixels = height;
  frame.pixels.assign(static_cast<std::size_t>(width * height), color);
  return frame;
}

struct Output {
  int width;
  int height;
  std::vector<std::uint32_t> pixels;
};

// The buffer starts out filled with 0x123456, a colour the pages here do not use, so pixels the
// scaler left alone can be told apart. The last argument of scale is the length of a buffer row in
// pixels, which is the window's width and not the picture's.
Output scaleAll(const Frame& page, PixelRect picture, int width, int height) {
  PageScaler scaler;
  scaler.configure(page.widthPixels, page.heightPixels, picture);
  Output out{width, height,
             std::vector<std::uint32_t>(
                 static_cast<std::size_t>(width * height), 0x123456)};
  scaler.scale(page, picture, out.pixels.data(), width);
  return out;
}

// Grey levels 0 (black) to 9 (white), one character per output pixel.
std::string levels(const Output& out) {
  std::string text;
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      const std::uint32_t pixel =
          out.pixels[static_cast<std::size_t>(y * out.width + x)];
      // One channel is enough for grey. Adding 127 rounds to the nearest level: 102 gives (918 +
      // 127) / 255 = 4. The filler has to be caught first, since its low byte 0x56 would read as
      // level 3.
      text += pixel == 0x123456
                  ? '-'
                  : static_cast<char>('0' + ((pixel & 0xFF) * 9 + 127) / 255);
    }
    text += '\n';
  }
  return text;
}

// The 2 x 2 page fills a 4 x 6 picture, so each pixel becomes a block 2 wide and 3 high, starting
// at column 1.
TEST(PageScalerTest, WholeFactorsCopyEachPixelIntoASolidBlock) {
  Frame page = frameOf(2, 2);
  page.pixels = {0x000000, 0xFFFFFF, 0xFFFFFF, 0x000000};
  // Drawn into the middle of a wider buffer: nothing outside the picture is
  // touched.
  EXPECT_EQ(levels(scaleAll(page, PixelRect{1, 0, 4, 6}, 6, 6)),
            "-0099-\n"
            "-0099-\n"
            "-0099-\n"
            "-9900-\n"
            "-9900-\n"
            "-9900-\n");
}

TEST(PageScalerTest, RowsTwoPointFourHighMixOnlyAtTheirBorders) {
  // Five rows, white and black by turns, shown 12 rows high: each border
  // gets one mixed row weighted by how much of it lies on either side;
  // every other row is solid.
  Frame page = frameOf(1, 5);
  page.pixels = {kWhite, kBlack, kWhite, kBlack, kWhite};
  // The borders fall at 2.4, 4.8, 7.2 and 9.6. Output row 2 is 0.4 white, and 0.4 x 9 = 3.6 rounds
  // to 4; row 4 is 0.2 white, and 1.8 rounds to 2. Rows 7 and 9 mirror them.
  EXPECT_EQ(levels(scaleAll(page, PixelRect{0, 0, 1, 12}, 1, 12)),
            "9\n9\n4\n0\n2\n9\n9\n2\n0\n4\n9\n9\n");
}

// `page` (640 pixels wide) with every pixel of `cell` changed.
Frame withCellChanged(const Frame& page, const PixelRect& cell) {
  Frame changed = page;
  for (int y = cell.y; y < cell.y + cell.heightPixels; ++y) {
    for (int x = cell.x; x < cell.x + cell.widthPixels; ++x) {
      std::uint32_t& pixel =
          changed.pixels[static_cast<std::size_t>(y * 640 + x)];
      // White turns blue and everything else turns white, so no pixel of the cell keeps its colour
      // whatever the pattern beneath it.
      pixel = pixel == kWhite ? 0x0000AA : kWhite;
    }
  }
  return changed;
}

TEST(PageScalerTest, ChangedPageAreaMapsOntoEveryWindowPixelItAlters) {
  struct Case {
    const char* name;
    PixelRect picture;
    int windowWidth;
    int windowHeight;
    int pageHeight;
    PixelRect cell;
  };
  const Case kCases[] = {
      {"text cell, 1280x960",
       {0, 0, 1280, 960},
       1280,
       960,
       400,
       {8, 16, 8, 16}},
      {"graphics cell between bars",
       {100, 0, 800, 600},
       1000,
       600,
       200,
       {320, 96, 8, 8}},
      {"last cell, 1440x1080",
       {240, 0, 1440, 1080},
       1920,
       1080,
       400,
       {632, 384, 8, 16}},
      {"first pixel, 1000x750",
       {0, 0, 1000, 750},
       1000,
       750,
       200,
       {0, 0, 1, 1}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Frame before = frameOf(640, c.pageHeight);
    // 640 is no multiple of 7, so the white pixels shift from row to row instead of forming
    // columns.
    for (std::size_t i = 0; i < before.pixels.size(); i += 7) {
      before.pixels[i] = kWhite;  // some pattern under the change
    }
    const Frame after = withCellChanged(before, c.cell);
    const Output old =
        scaleAll(before, c.picture, c.windowWidth, c.windowHeight);
    const Output now =
        scaleAll(after, c.picture, c.windowWidth, c.windowHeight);
    PageScaler scaler;
    scaler.configure(640, c.pageHeight, c.picture);
    // The area is in window coordinates, so it includes the picture's offset, such as the 240
    // columns left of the 1440 x 1080 picture.
    const PixelRect area = scaler.windowAreaOf(c.cell);
    int outside = 0;
    int inside = 0;
    for (int y = 0; y < c.windowHeight; ++y) {
      for (int x = 0; x < c.windowWidth; ++x) {
        const auto i = static_cast<std::size_t>(y * c.windowWidth + x);
        if (old.pixels[i] == now.pixels[i]) {
          continue;
        }
        const bool in = x >= area.x && x < area.x + area.widthPixels &&
                        y >= area.y && y < area.y + area.heightPixels;
        ++(in ? inside : outside);
      }
    }
    // Without a changed pixel inside, the check for none outside would prove nothing.
    EXPECT_GT(inside, 0);
    EXPECT_EQ(outside, 0);
    // And the area is not much more than the cell's scaled block.
    const double blockWidth =
        c.cell.widthPixels * c.picture.widthPixels / 640.0;
    // For the last cell the block is 8 x 1440 / 640 = 18 pixels wide, so the area may be at most
    // 22 wide; the spare pixels leave room for mixed borders.
    EXPECT_LE(area.widthPixels, blockWidth + 4);
  }
}

TEST(PageScalerTest, ChangedAreasAreBandsOfChangedRows) {
  const Frame blank = frameOf(640, 400);
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> changedPixels;  // (x, y)
    std::vector<PixelRect> areas;
  };
  // An area is the box around its changed pixels. Rows 10 and 20 join into columns 3 to 100 and
  // rows 10 to 20, which is 98 x 11, while rows 50 apart stay separate. There are at most four
  // bands: the fifth change, at row 300, stretches the band from row 150 to 151 rows and 10
  // columns.
  const Case kCases[] = {
      {"nothing", {}, {}},
      {"one pixel", {{5, 7}}, {{5, 7, 1, 1}}},
      {"a cell's cursor lines",
       {{8, 14}, {15, 14}, {8, 15}, {15, 15}},
       {{8, 14, 8, 2}}},
      {"close rows join", {{100, 10}, {3, 20}}, {{3, 10, 98, 11}}},
      {"far rows stay apart",
       {{100, 10}, {3, 200}},
       {{100, 10, 1, 1}, {3, 200, 1, 1}}},
      {"a fifth band joins the fourth",
       {{0, 0}, {0, 50}, {0, 100}, {0, 150}, {9, 300}},
       {{0, 0, 1, 1}, {0, 50, 1, 1}, {0, 100, 1, 1}, {0, 150, 10, 151}}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Frame after = blank;
    for (const auto& [x, y] : c.changedPixels) {
      after.pixels[static_cast<std::size_t>(y * 640 + x)] = kWhite;
    }
    EXPECT_EQ(changedAreas(blank, after), c.areas);
  }
  // A change of mode changes the frame's size: everything is new.
  EXPECT_EQ(changedAreas(blank, frameOf(640, 200)),
            (std::vector<PixelRect>{{0, 0, 640, 200}}));
}

}  // namespace
}  // namespace orvak
