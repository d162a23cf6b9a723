#pragma once

#include <vector>

#include "platform/core/Screen.h"
#include "platform/page/WindowGeometry.h"

namespace orvak {

// The parts of the rendered page (frame pixels) that can change with the
// blink phase and nothing else: each run of blinking cells in a row, and
// the text cursor's cell. Empty in the graphics mode, whose cursor is
// steady.
std::vector<PixelRect> blinkingAreas(const Screen& screen);

}  // namespace orvak
