#pragma once

#include <array>
#include <cstdint>

namespace orvak {

// The sixteen colours of the PC text palette, in the order of their
// numbers: the dark eight, then the same eight bright.
enum class Color : std::uint8_t {
  Black,
  Blue,
  Green,
  Cyan,
  Red,
  Magenta,
  Brown,
  LightGrey,
  DarkGrey,
  LightBlue,
  LightGreen,
  LightCyan,
  LightRed,
  LightMagenta,
  Yellow,
  BrightWhite,
};

inline constexpr std::array<Color, 16> kAllColors = {
    Color::Black,    Color::Blue,         Color::Green,      Color::Cyan,
    Color::Red,      Color::Magenta,      Color::Brown,      Color::LightGrey,
    Color::DarkGrey, Color::LightBlue,    Color::LightGreen, Color::LightCyan,
    Color::LightRed, Color::LightMagenta, Color::Yellow,     Color::BrightWhite,
};

enum class Blink : std::uint8_t { Off, On };

// The colour text is written in: one of the sixteen, steady or blinking.
// A plain Color is the steady one.
struct TextColor {
  Color color;
  Blink blink = Blink::Off;

  constexpr TextColor(Color steady) : color(steady) {}
  constexpr TextColor(Color shown, Blink state) : color(shown), blink(state) {}
  constexpr bool blinks() const { return blink == Blink::On; }
  friend constexpr bool operator==(TextColor, TextColor) = default;
};

constexpr TextColor blinking(Color color) {
  return TextColor(color, Blink::On);
}

// The game's own colour numbers: 0-15 by the palette, and 16 more for the
// same colour blinking (16-31), as the page dumps write them.
constexpr int colorNumber(Color color) {
  return static_cast<int>(color);
}
constexpr int colorNumber(TextColor color) {
  return colorNumber(color.color) + (color.blinks() ? 16 : 0);
}

// A text cell's attribute byte, as the colour card reads it: bits 0-3 the
// colour, bits 4-6 the background, bit 7 blink. The game's background is
// always black.
inline constexpr std::uint8_t kBlinkAttributeBit = 0x80;

constexpr std::uint8_t attributeOf(TextColor color) {
  return static_cast<std::uint8_t>(colorNumber(color.color) |
                                   (color.blinks() ? kBlinkAttributeBit : 0));
}
constexpr TextColor textColorOf(std::uint8_t attribute) {
  return TextColor(
      static_cast<Color>(attribute & 0x0F),
      (attribute & kBlinkAttributeBit) != 0 ? Blink::On : Blink::Off);
}
// The background has three bits: one of the dark eight.
constexpr Color backgroundOf(std::uint8_t attribute) {
  return static_cast<Color>((attribute >> 4) & 0x07);
}

}  // namespace orvak
