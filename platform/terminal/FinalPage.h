#pragma once

#include <array>
#include <string>

#include "platform/core/Screen.h"

namespace orvak {

class PageView;

// The terminal's own codes for the attributes of the final page.
struct ColorCodes {
  std::string reset;                     // all attributes off
  std::array<std::string, 16> colors{};  // per PC colour (may set bold)
  std::string blink;
};

// The last page as lines for the terminal's normal screen, once the game
// has left its own: rows 1 to the last row with anything on it (or the
// cursor's row, when it is not at the start of a fresh row), each with its
// colours and blinking and ending in a reset and a line end, so the
// shell's prompt comes on the line below. Trailing blanks are left out.
std::string finalPageText(const Screen& screen,
                          const PageView& view,
                          const ColorCodes& codes);

}  // namespace orvak
