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
  // The page's own black, put behind every cell of it; empty where the
  // entry cannot set it, and the colours are then the terminal's own.
  std::string background;
  // How far each row is painted in that black: the page's width, or a
  // column less where the terminal is as wide and a character in its last
  // column would wrap at once.
  int paintedColumns = Screen::kColumns;
};

// The last page as lines for the terminal's normal screen, once the game
// has left its own: rows 1 to the last row with anything on it (or the
// cursor's row, when it is not at the start of a fresh row), each with its
// colours and blinking and ending in a reset and a line end, so the
// shell's prompt comes on the line below. Where the page's black can be
// set, every cell of the rows is given it, so that the page reads as it
// did on a terminal of any background of its own, light or dark;
// elsewhere trailing blanks are left out.
std::string finalPageText(const Screen& screen,
                          const PageView& view,
                          const ColorCodes& codes);

}  // namespace orvak
