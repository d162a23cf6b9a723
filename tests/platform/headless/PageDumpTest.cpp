/*
 * Checks the text and colour dumps of a page and the writing of a bitmap as PNG.
 */
#include "platform/headless/PageDump.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace orvak {
namespace {

TEST(PageDumpTest, ThePageDumpsShowTextAndColourNumbers) {
  Screen screen;
  screen.setColor(Color::BrightWhite);
  for (const char byte : std::string("AB C")) {
    screen.putByte(static_cast<std::uint8_t>(byte));
  }
  screen.setColor(blinking(Color::Magenta));
  screen.putByte('!');
  const std::string text = screen.text();
  EXPECT_EQ(text.substr(0, text.find('\n')), "AB C!");
  const std::string colors = pageColors(screen);
  // The blank between B and C dumps as a dot although it was typed in bright white. The letters go
  // on where the digits stop: f is 15, and l is 21, which is 16 for blinking plus 5 for magenta.
  EXPECT_EQ(colors.substr(0, colors.find('\n')), "ff.fl");
}

TEST(PageDumpTest, TheBitmapIsWrittenAsPng) {
  Bitmap bitmap;
  bitmap.set(0, 0);
  bitmap.set(639, 199);
  const std::string png = testing::TempDir() + "bitmap.png";
  ASSERT_EQ(writeBitmapPng(bitmap, png), std::nullopt);
  std::ifstream pngIn(png, std::ios::binary);
  const std::string pngBytes((std::istreambuf_iterator<char>(pngIn)), {});
  // The PNG signature's first byte, 0x89, is no text, so the comparison starts at the second.
  EXPECT_EQ(pngBytes.substr(1, 3), "PNG");
  EXPECT_NE(writeBitmapPng(bitmap, "/nonexistent-dir/x.png"), std::nullopt);
  std::remove(png.c_str());
}

}  // namespace
}  // namespace orvak
