/*
 * Prints a table of lines one by one; an empty span prints nothing.
 */
#include "presentation/PageLines.h"

namespace orvak {

void printLines(Console& console, std::span<const std::string_view> lines) {
  for (std::string_view line : lines) {
    console.printLine(line);
  }
}

}  // namespace orvak
