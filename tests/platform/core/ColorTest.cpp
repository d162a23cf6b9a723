#include "platform/core/Color.h"

#include <gtest/gtest.h>

#include <type_traits>

#include "platform/core/Screen.h"

namespace orvak {
namespace {

// A number cannot stand for a colour: only the named ones can be written.
static_assert(!std::is_constructible_v<TextColor, int>);
static_assert(!std::is_convertible_v<int, TextColor>);
static_assert(!std::is_convertible_v<int, Color>);

// The attribute bytes as the colour card reads them, the background bits
// included, although the game itself writes only black backgrounds.
TEST(ColorTest, AttributesDecodeToColourBackgroundAndBlink) {
  struct Case {
    std::uint8_t attribute;
    TextColor color;
    Color background;
  };
  constexpr Case kCases[] = {
      {0x07, Color::LightGrey, Color::Black},
      {0x0E, Color::Yellow, Color::Black},
      {0x84, blinking(Color::Red), Color::Black},
      {0x85, blinking(Color::Magenta), Color::Black},
      {0x71, Color::Blue, Color::LightGrey},
      {0x1F, Color::BrightWhite, Color::Blue},
      {0xF0, blinking(Color::Black), Color::LightGrey},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(static_cast<int>(c.attribute));
    const Cell cell{'A', c.attribute};
    EXPECT_EQ(cell.color(), c.color);
    EXPECT_EQ(cell.background(), c.background);
  }
}

// Every text colour goes into a cell's attribute on black and comes back
// the same, and its number is the game's: the palette's, 16 more blinking.
TEST(ColorTest, EveryColourSurvivesTheAttributeAndKeepsItsNumber) {
  int number = 0;
  for (const Blink blink : {Blink::Off, Blink::On}) {
    for (const Color color : kAllColors) {
      const TextColor text(color, blink);
      SCOPED_TRACE(number);
      EXPECT_EQ(colorNumber(text), number);
      const std::uint8_t attribute = attributeOf(text);
      EXPECT_EQ(attribute, (number % 16) | (number >= 16 ? 0x80 : 0));
      EXPECT_EQ(textColorOf(attribute), text);
      EXPECT_EQ(backgroundOf(attribute), Color::Black);
      ++number;
    }
  }
}

}  // namespace
}  // namespace orvak
