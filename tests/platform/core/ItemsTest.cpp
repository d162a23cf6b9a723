/*
 * Feeds typed lines to the two parsers that turn a line into one input item, text or number, and
 * compares what comes back. A text item is either accepted with its bytes or refused. A number
 * item carries a value when accepted; when refused it has no value and a message, which is empty
 * for plain syntax errors and names the cause for overflows and type mismatches. Tables cover the
 * grammar case by case, and a last test drives both parsers with lines at and beyond the longest
 * read.
 */
#include "platform/core/Items.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <string_view>

namespace orvak {
namespace {

// A quote opens a quoted item only as the first byte after the leading blanks; in A"B" it is an
// ordinary byte. Inside quotes commas and spaces are kept, and the closing quote may be missing.
// After a closing quote only spaces may follow. A comma outside quotes refuses the line, since it
// would start a second item.
TEST(ItemsTest, AnswerItem) {
  struct Case {
    std::string_view line;
    bool accepted;
    std::string_view answer;
  };
  constexpr Case kCases[] = {
      {"  Y  ", true, "Y"},
      {"y", true, "y"},
      {"\"Y\"", true, "Y"},
      {"\"A,B\"", true, "A,B"},
      {"", true, ""},
      {"   ", true, ""},
      {"\t\n Y", true, "Y"},
      {"NORTH  EAST ", true, "NORTH  EAST"},
      // Only spaces are trimmed at the end of an unquoted item.
      {"Y\t", true, "Y\t"},
      {" \" Y \"  ", true, " Y "},
      {"\"AB", true, "AB"},
      {"\"", true, ""},
      {"\"\"", true, ""},
      {"A\"B\"", true, "A\"B\""},
      {"\x80\xff", true, "\x80\xff"},
      {"Y,", false, ""},
      {"A,B", false, ""},
      {",", false, ""},
      {"A\"B,C\"", false, ""},
      {"\"Y\"X", false, ""},
      {"\"Y\" ,", false, ""},
      {"\"A\"\"B\"", false, ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << '[' << c.line << ']');
    const std::optional<std::string> answer = parseAnswerItem(c.line);
    // The assertion stops the test on a mismatch, so the dereference below never reaches an empty
    // optional.
    ASSERT_EQ(answer.has_value(), c.accepted);
    if (c.accepted) {
      EXPECT_EQ(*answer, c.answer);
    }
  }
}

// Blanks are dropped even between digits, so "2 3" is 23. The % suffix demands a whole number from
// -32768 to 32767 and is judged on the digits as typed: 2.0000001% is a mismatch although the
// value alone would round to 2. The & suffix demands a whole number too, but sets no 32-bit limit,
// so 3E9& passes. Overflow is reported ahead of a mismatch, as 1E39% shows. Hex and octal forms
// take neither sign nor suffix.
TEST(ItemsTest, NumberItem) {
  struct Case {
    std::string_view line;
    bool accepted;
    float value;
    std::string_view message;  // for a refused line
  };
  constexpr Case kCases[] = {
      {"2", true, 2.0f, ""},
      {"  2  ", true, 2.0f, ""},
      {"2.0", true, 2.0f, ""},
      {"+2", true, 2.0f, ""},
      {"2E0", true, 2.0f, ""},
      {"&H2", true, 2.0f, ""},
      {"2 3", true, 23.0f, ""},
      {"", true, 0.0f, ""},
      {" \t ", true, 0.0f, ""},
      {"TWO", false, 0.0f, ""},
      {"2,3", false, 0.0f, ""},
      {"1E39", false, 0.0f, "Overflow"},
      // The nearest single-precision value to 2.0000001 is 2.
      {"2.0000001", true, 2.0f, ""},
      // Just above the midpoint between 1 and the next single: rounding
      // through double first would land on the midpoint and give 1.
      {"1.0000000596046447753906251", true, 1.00000012f, ""},
      {"16777217", true, 16777216.0f, ""},
      {"-1.5", true, -1.5f, ""},
      {".5", true, 0.5f, ""},
      {"5.", true, 5.0f, ""},
      {"1.5e-3", true, 1.5e-3f, ""},
      {"2d1", true, 20.0f, ""},
      {"1 E + 2", true, 100.0f, ""},
      {"- 0 0 4 2 0 0", true, -4200.0f, ""},
      {"-0", true, 0.0f, ""},
      {"1E-50", true, 0.0f, ""},
      {"0E999999999999999999", true, 0.0f, ""},
      {"1E-999999999999999999", true, 0.0f, ""},
      {"3.4028235E38", true, FLT_MAX, ""},
      {"3.4028236E38", false, 0.0f, "Overflow"},
      {"-3.4028235E38", true, -FLT_MAX, ""},
      {"3.5E38", false, 0.0f, "Overflow"},
      {"-1D39", false, 0.0f, "Overflow"},
      {"1E999999999999999999", false, 0.0f, "Overflow"},
      {"2.5!", true, 2.5f, ""},
      {"2.5#", true, 2.5f, ""},
      {"5%", true, 5.0f, ""},
      {"50E-1%", true, 5.0f, ""},
      {"32767%", true, 32767.0f, ""},
      {"-32768%", true, -32768.0f, ""},
      {"2.5%", false, 0.0f, "Type mismatch"},
      {"2.0000001%", false, 0.0f, "Type mismatch"},
      {"32768%", false, 0.0f, "Type mismatch"},
      {"-32769%", false, 0.0f, "Type mismatch"},
      {"100000%", false, 0.0f, "Type mismatch"},
      {"2147483647&", true, 2147483648.0f, ""},
      {"-2147483648&", true, -2147483648.0f, ""},
      {"3E9&", true, 3e9f, ""},
      {"1E30&", true, 1e30f, ""},
      {"2.5&", false, 0.0f, "Type mismatch"},
      {"1E-1&", false, 0.0f, "Type mismatch"},
      {"1E39%", false, 0.0f, "Overflow"},
      {"1E39&", false, 0.0f, "Overflow"},
      {"&HFFFF", true, 65535.0f, ""},
      {"&H8000", true, 32768.0f, ""},
      {"& h f f", true, 255.0f, ""},
      {"&H0000FFFF", true, 65535.0f, ""},
      {"&H10000", true, 65536.0f, ""},
      {"&O17", true, 15.0f, ""},
      {"&17", true, 15.0f, ""},
      {"&O177777", true, 65535.0f, ""},
      {"&O200000", true, 65536.0f, ""},
      // Past 24 bits the value rounds to single precision, halves to even:
      // 2^24 + 1 is a half between 2^24 and 2^24 + 2, 2^24 + 3 one between
      // 2^24 + 2 and 2^24 + 4.
      {"&H1000001", true, 16777216.0f, ""},
      {"&H1000003", true, 16777220.0f, ""},
      {"&O100000001", true, 16777216.0f, ""},
      {"&H10000G", false, 0.0f, ""},
      {"&8", false, 0.0f, ""},
      {"&H", false, 0.0f, ""},
      {"&", false, 0.0f, ""},
      {"-&H2", false, 0.0f, ""},
      {"&H2%", false, 0.0f, ""},
      {".", false, 0.0f, ""},
      {"+", false, 0.0f, ""},
      {"1E", false, 0.0f, ""},
      {"1E+", false, 0.0f, ""},
      {"1.2.3", false, 0.0f, ""},
      {"--1", false, 0.0f, ""},
      {"2%%", false, 0.0f, ""},
      {"%", false, 0.0f, ""},
      {"2%3", false, 0.0f, ""},
      {"INF", false, 0.0f, ""},
      {"0X10", false, 0.0f, ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << '[' << c.line << ']');
    const NumberItem item = parseNumberItem(c.line);
    ASSERT_EQ(item.value.has_value(), c.accepted);
    if (c.accepted) {
      // The comparison is exact, with no tolerance, so a result one single-precision step off
      // fails. Zeros of either sign compare equal, so "-0" passes as 0 or -0.
      EXPECT_EQ(*item.value, c.value);
      EXPECT_EQ(item.message, "");
    } else {
      EXPECT_EQ(item.message, c.message);
    }
  }
}

// Length alone must not refuse a number or make it overflow: leading zeros and blanks add nothing
// to the value.
TEST(ItemsTest, LongLinesAreReadWhole) {
  // 255 digits: the most a read holds, still one number.
  const std::string digits(255, '9');
  EXPECT_EQ(parseNumberItem(digits).message, "Overflow");
  // The digit 1 stands at the 251st decimal place, far below the smallest single, so the value
  // underflows to 0 and is still accepted. Comparing the optional directly also fails the check if
  // the line was refused.
  EXPECT_EQ(parseNumberItem("0." + std::string(250, '0') + "1").value, 0.0f);
  EXPECT_EQ(parseNumberItem(std::string(200, '0') + "3").value, 3.0f);
  // 4001 bytes in all: skipping blanks is not bound by the 255 bytes of a read.
  EXPECT_EQ(parseNumberItem(std::string(4000, ' ') + "7").value, 7.0f);

  // The largest single is FFFFFF × 2^104; half a step above it rounds past
  // it, anything less rounds down to it.
  EXPECT_EQ(parseNumberItem("&HFFFFFF" + std::string(26, '0')).value, FLT_MAX);
  EXPECT_EQ(parseNumberItem("&HFFFFFF7" + std::string(25, 'F')).value, FLT_MAX);
  EXPECT_EQ(parseNumberItem("&HFFFFFF8" + std::string(25, '0')).message,
            "Overflow");
  // With the two bytes of the prefix this makes 255 bytes, the hex counterpart of the all-nines
  // line.
  EXPECT_EQ(parseNumberItem("&H" + std::string(253, 'F')).message, "Overflow");
  EXPECT_EQ(parseNumberItem("&" + std::string(200, '0') + "7").value, 7.0f);
  // 8^21 = 2^63, past what a 64-bit integer holds signed.
  EXPECT_EQ(parseNumberItem("&O1" + std::string(21, '0')).value,
            9223372036854775808.0f);

  // 253 letters and two quotes fill the 255 bytes; the quotes count towards the read but not
  // towards the answer.
  const std::string line = "\"" + std::string(253, 'A') + "\"";
  EXPECT_EQ(parseAnswerItem(line), std::string(253, 'A'));
}

}  // namespace
}  // namespace orvak
