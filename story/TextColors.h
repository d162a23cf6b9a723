#pragma once

namespace orvak {

// The colours the scenes print in, as numbers of the 16-colour text
// palette; 16 more is the same colour blinking.
inline constexpr int kBlue = 1;
inline constexpr int kGreen = 2;
inline constexpr int kCyan = 3;
inline constexpr int kMagenta = 5;
inline constexpr int kBrown = 6;
inline constexpr int kLightGrey = 7;
inline constexpr int kLightBlue = 9;
inline constexpr int kLightGreen = 10;
inline constexpr int kLightCyan = 11;
inline constexpr int kLightRed = 12;
inline constexpr int kLightMagenta = 13;
inline constexpr int kYellow = 14;
inline constexpr int kBrightWhite = 15;
// The banners and the warnings that blink.
inline constexpr int kRedBlinking = 20;
inline constexpr int kMagentaBlinking = 21;

}  // namespace orvak
