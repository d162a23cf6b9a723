/*
 * Both overloads print the same line and discard the answer; the second returns with `readColor`
 * still set.
 */
#include "presentation/ContinuePage.h"

namespace orvak {

void continuePage(Console& console) {
  console.printLine(kContinueLine);
  static_cast<void>(console.readAnswer());
}

void continuePage(Console& console, TextColor readColor) {
  console.printLine(kContinueLine);
  console.setColor(readColor);
  static_cast<void>(console.readAnswer());
}

}  // namespace orvak
