#include "platform/web/PagePicture.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/page/Palette.h"

namespace orvak {
namespace {

constexpr int kWidthPixels = 1000;  // a wide canvas: black bars at the sides
constexpr int kHeightPixels = 600;

// The canvas pixel at (x, y) as 0xRRGGBB, checking that it is opaque.
std::uint32_t pixelAt(const PagePicture& picture, int x, int y) {
  const std::uint8_t* p =
      picture.rgba() + (static_cast<std::size_t>(y) *
                            static_cast<std::size_t>(picture.widthPixels()) +
                        static_cast<std::size_t>(x)) *
                           4;
  EXPECT_EQ(p[3], 0xFF);
  return static_cast<std::uint32_t>(p[0]) << 16 |
         static_cast<std::uint32_t>(p[1]) << 8 | p[2];
}

TEST(PagePictureTest, ThePageIsScaledIntoTheCanvasAsTheWindowScalesIt) {
  Screen screen;
  screen.setColor(Color::Yellow);
  screen.putByte('A');  // yellow on black in the first cell
  PagePicture picture;
  const std::vector<PixelRect> first =
      picture.draw(&screen, BlinkPhase{}, kWidthPixels, kHeightPixels);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first.front(), (PixelRect{0, 0, kWidthPixels, kHeightPixels}));

  // The same pixels as the window's scaler makes of the same frame.
  Frame frame;
  renderPage(screen, BlinkPhase{}, frame);
  PageScaler scaler;
  const PixelRect inside = letterbox(kWidthPixels, kHeightPixels);
  scaler.configure(frame.widthPixels, frame.heightPixels, inside);
  std::vector<std::uint32_t> window(
      static_cast<std::size_t>(kWidthPixels * kHeightPixels), kPalette[0]);
  scaler.scale(frame, inside, window.data(), kWidthPixels);
  int differing = 0;
  for (int y = 0; y < kHeightPixels; ++y) {
    for (int x = 0; x < kWidthPixels; ++x) {
      differing += pixelAt(picture, x, y) !=
                   window[static_cast<std::size_t>(y * kWidthPixels + x)];
    }
  }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(inside.x, 0);
  EXPECT_EQ(pixelAt(picture, 0, 0), kPalette[0]);
}

TEST(PagePictureTest, OnlyWhatChangedIsSentAgain) {
  Screen screen;
  PagePicture picture;
  picture.draw(&screen, BlinkPhase{}, kWidthPixels, kHeightPixels);
  EXPECT_TRUE(
      picture.draw(&screen, BlinkPhase{}, kWidthPixels, kHeightPixels).empty());

  screen.putByte('X');
  const std::vector<PixelRect> changed =
      picture.draw(&screen, BlinkPhase{}, kWidthPixels, kHeightPixels);
  ASSERT_EQ(changed.size(), 1u);
  const PixelRect inside = letterbox(kWidthPixels, kHeightPixels);
  // One cell of 80x25, give or take the pixel it shares with its neighbours.
  EXPECT_LE(changed.front().widthPixels, inside.widthPixels / 80 + 2);
  EXPECT_LE(changed.front().heightPixels, inside.heightPixels / 25 + 2);

  // A new size, and a canvas that lost its pixels, take everything.
  const PixelRect all{0, 0, kWidthPixels, kHeightPixels - 1};
  EXPECT_EQ(
      picture.draw(&screen, BlinkPhase{}, kWidthPixels, kHeightPixels - 1),
      std::vector<PixelRect>{all});
  picture.invalidate();
  EXPECT_EQ(
      picture.draw(&screen, BlinkPhase{}, kWidthPixels, kHeightPixels - 1),
      std::vector<PixelRect>{all});
}

TEST(PagePictureTest, BeforeAnyPageTheCanvasIsBlack) {
  PagePicture picture;
  picture.draw(nullptr, BlinkPhase{}, 64, 48);
  for (int y = 0; y < 48; y += 7) {
    for (int x = 0; x < 64; x += 5) {
      EXPECT_EQ(pixelAt(picture, x, y), kPalette[0]);
    }
  }
}

}  // namespace
}  // namespace orvak
