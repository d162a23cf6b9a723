/*
 * Works out the size and place of the 4:3 picture and its window in integer arithmetic, with no
 * state kept between calls. scaledWindowSize takes the result of defaultWindowSize as its upper
 * limit, and windowPlacement then positions a chosen size on the desktop. Separately, letterbox
 * fits the picture into an output, and sharpPrescale derives whole enlargement factors from a
 * picture rectangle.
 */
#include "platform/page/WindowGeometry.h"

#include <algorithm>

namespace orvak {

namespace {

// Rounds up for a value of zero or more and a positive divisor, without forming value + divisor -
// 1, which could overflow.
int ceilDiv(int value, int divisor) {
  return value / divisor + (value % divisor != 0 ? 1 : 0);
}

}  // namespace

PixelRect letterbox(int outputWidthPixels, int outputHeightPixels) {
  if (outputWidthPixels <= 0 || outputHeightPixels <= 0) {
    return PixelRect{};
  }
  // 64-bit products: a huge output must not overflow the comparison.
  const long long wide =
      static_cast<long long>(outputWidthPixels) * kAspectHeight;
  const long long tall =
      static_cast<long long>(outputHeightPixels) * kAspectWidth;
  int width = outputWidthPixels;
  int height = outputHeightPixels;
  // For 1366x768 this compares 4098 with 3072, so the width becomes 3072 / 3 = 1024 and x is 171.
  if (wide > tall) {
    width = static_cast<int>(tall / kAspectHeight);  // bars left and right
  } else {
    height = static_cast<int>(wide / kAspectWidth);  // bars top and bottom
  }
  // The division can round a sliver down to nothing: a 1x1 output gives height 3 / 4 = 0.
  if (width == 0 || height == 0) {
    return PixelRect{};
  }
  return PixelRect{(outputWidthPixels - width) / 2,
                   (outputHeightPixels - height) / 2, width, height};
}

WindowSize defaultWindowSize(int desktopWidthPixels, int desktopHeightPixels) {
  constexpr long long kFillSixteenths = 15;
  constexpr long long kStepWidthPixels = 32;
  const long long width =
      std::max(0, desktopWidthPixels) * kFillSixteenths / 16;
  const long long height =
      std::max(0, desktopHeightPixels) * kFillSixteenths / 16;
  // Whole steps of 32x24 that fit both ways.
  const long long steps =
      std::min(width / kStepWidthPixels,
               height / (kStepWidthPixels * kAspectHeight / kAspectWidth));
  const long long stepped = steps * kStepWidthPixels;
  // Fewer than five steps end here, as does a zero or negative desktop size.
  if (stepped < kMinimumWindowSize.widthPixels) {
    return kMinimumWindowSize;
  }
  return WindowSize{static_cast<int>(stepped),
                    static_cast<int>(stepped * kAspectHeight / kAspectWidth)};
}

ScaledWindow scaledWindowSize(int scale,
                              int desktopWidthPixels,
                              int desktopHeightPixels) {
  const WindowSize room =
      defaultWindowSize(desktopWidthPixels, desktopHeightPixels);
  const int asked = std::max(scale, 1);
  // 64-bit products: no scale overflows the comparison.
  const long long widthPixels =
      static_cast<long long>(kBaseWindowSize.widthPixels) * asked;
  const long long heightPixels =
      static_cast<long long>(kBaseWindowSize.heightPixels) * asked;
  // Scale 2 on a 1366x768 desktop asks for 1280x960, more than the 960x720 of room. Sizes that
  // pass are bounded by room, so the casts to int below lose nothing.
  if (widthPixels > room.widthPixels || heightPixels > room.heightPixels) {
    // The first size is the largest that fits: a smaller multiple would
    // open the window smaller than no option at all does.
    return ScaledWindow{room, 0, true};
  }
  return ScaledWindow{
      WindowSize{static_cast<int>(widthPixels), static_cast<int>(heightPixels)},
      asked, false};
}

PixelRect windowPlacement(WindowSize size,
                          PixelRect desktop,
                          WindowFrame frame) {
  // A length beyond the room is pinned to the start, so it runs over at the right or bottom only.
  const auto centred = [](int start, int room, int length) {
    return start + std::max(0, (room - length) / 2);
  };
  const int framedWidth =
      size.widthPixels + frame.leftPixels + frame.rightPixels;
  const int framedHeight =
      size.heightPixels + frame.topPixels + frame.bottomPixels;
  // Adding the left and top borders gives the inside of the frame: 720 high with 30 above and 5
  // below on 768 gives y = 6 + 30 = 36.
  return PixelRect{
      centred(desktop.x, desktop.widthPixels, framedWidth) + frame.leftPixels,
      centred(desktop.y, desktop.heightPixels, framedHeight) + frame.topPixels,
      size.widthPixels, size.heightPixels};
}

WholeScale sharpPrescale(const PixelRect& picture,
                         int pageWidthPixels,
                         int pageHeightPixels) {
  if (pageWidthPixels <= 0 || pageHeightPixels <= 0) {
    return WholeScale{};
  }
  // A 640x200 page in a 1024x768 picture gives 2 and 4.
  return WholeScale{
      std::max(1, ceilDiv(std::max(picture.widthPixels, 0), pageWidthPixels)),
      std::max(1,
               ceilDiv(std::max(picture.heightPixels, 0), pageHeightPixels))};
}

}  // namespace orvak
