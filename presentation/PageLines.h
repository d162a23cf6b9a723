#pragma once

#include <span>
#include <string_view>

#include "platform/Console.h"
#include "platform/core/Screen.h"

namespace orvak {

// Whether each line takes exactly one row of the page: none is empty, and
// each is shorter than a row, so the page keeps the rows its lines count.
constexpr bool oneRowEach(std::span<const std::string_view> lines) {
  for (std::string_view line : lines) {
    if (line.empty() || line.size() >= Screen::kColumns) {
      return false;
    }
  }
  return true;
}

// One Console::printLine for each line, in order.
void printLines(Console& console, std::span<const std::string_view> lines);

}  // namespace orvak
