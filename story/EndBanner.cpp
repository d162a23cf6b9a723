/*
 * Sets the colour before printing the banner, then ends the program.
 */
#include "story/EndBanner.h"

namespace orvak {

void endBanner(Console& console, TextColor color, std::string_view banner) {
  console.setColor(color);
  console.printLine(banner);
  console.endProgram();
}

}  // namespace orvak
