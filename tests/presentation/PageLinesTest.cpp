#include "presentation/PageLines.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace orvak {
namespace {

// A line of 79 characters still ends on its own row; one of 80 reaches the
// pending-wrap column, and an empty one prints no text at all, so neither
// counts as one line of text on one row.
TEST(PageLinesTest, OneRowEachIsShorterThanARowAndNotEmpty) {
  const std::string fits(Screen::kColumns - 1, 'X');
  const std::string full(Screen::kColumns, 'X');
  struct Case {
    const char* name;
    std::vector<std::string_view> lines;
    bool oneRowEach;
  };
  const Case kCases[] = {
      {"no lines", {}, true},
      {"short lines", {"TOBIN Q. VARLO", "VERSION 1.0"}, true},
      {"a line of 79", {"A", fits}, true},
      {"a line of 80", {"A", full}, false},
      {"an empty line", {"A", ""}, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(oneRowEach(c.lines), c.oneRowEach);
  }
}

}  // namespace
}  // namespace orvak
