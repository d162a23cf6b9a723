#pragma once

#include "platform/core/Screen.h"
#include "platform/page/PageRenderer.h"

namespace orvak {

// The saved picture: the page itself, blinking characters lit and no
// cursor, on the 4:3 screen in square pixels (so that every viewer shows it
// as the window does), as large as the window of a common desktop shows
// it.
inline constexpr int kScreenshotWidthPixels = 1280;
inline constexpr int kScreenshotHeightPixels = 960;
Frame screenshotOf(const Screen& page);

}  // namespace orvak
