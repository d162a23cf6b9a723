/*
 * Runs withoutPadding over a table of terminal capabilities, checking that delay marks vanish
 * wherever they stand and that all other text comes through byte for byte.
 */
#include "platform/terminal/TerminfoPadding.h"

#include <gtest/gtest.h>

#include <string_view>

namespace orvak {
namespace {

TEST(TerminfoPaddingTest, TakesOutDelaysAndLeavesTheRest) {
  struct Case {
    std::string_view capability;
    std::string_view written;
  };
  // In the third case both marks go, one leading and one in the middle, leaving the escape
  // sequence and the x.
  constexpr Case kCases[] = {
      // vt100's sgr0 and bold.
      {"\x1b[m\x0f$<2>", "\x1b[m\x0f"},
      {"\x1b[1m$<2>", "\x1b[1m"},
      {"$<5*/>\x1b[H$<1.5>x", "\x1b[Hx"},
      {"\x1b[0m", "\x1b[0m"},
      {"", ""},
      // Not delays: kept as they stand.
      {"$<>", "$<>"},
      {"$<x>", "$<x>"},
      {"$<2**>", "$<2**>"},
      {"$<2", "$<2"},
      {"$5", "$5"},
      {"a$", "a$"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.capability)));
    EXPECT_EQ(withoutPadding(c.capability), c.written);
  }
}

}  // namespace
}  // namespace orvak
