/*
 * Turns keys into the lines of a key log and back, and checks that nothing is lost on the way. A
 * log is a header line with the game's version, then one line per key with its moment in
 * milliseconds and its name. parseKeyLog returns either a KeyLog or a KeyLogFault, and the tests
 * look at which of the two the variant holds before they read it. The names are checked in both
 * directions, and malformed texts must be refused with the right line number.
 */
#include "platform/keylog/KeyLog.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <variant>

namespace orvak {
namespace {

using namespace std::chrono_literals;

const CodePage437& codePage() {
  static const CodePage437 kCodePage;
  return kCodePage;
}

std::string header() {
  return keyLogHeader("0.9.0") + "\n";
}

TEST(KeyLogTest, EveryKeyTheGameCanTakeIsWrittenAndReadBackAsItself) {
  std::string text = header();
  std::vector<LoggedKey> keys;
  Nanos moment{0};
  auto add = [&](Key key) {
    keys.push_back(LoggedKey{moment, key});
    text += keyLogLine(keys.back(), codePage()) + "\n";
    moment += 20833ns;  // a sample at 48 kHz: the moments keep their ns
  };
  for (int byte = 0; byte < 256; ++byte) {
    add(Key::typed(static_cast<std::uint8_t>(byte)));
  }
  // The loop ends at Pause, so a key code numbered after it would not be covered here.
  for (int code = 1; code <= static_cast<int>(KeyCode::Pause); ++code) {
    add(Key::of(static_cast<KeyCode>(code)));
  }
  const auto parsed = parseKeyLog(text, codePage());
  // The macro evaluates the streamed message only when the assertion fails. Reading the fault from
  // a variant that holds a KeyLog would throw.
  ASSERT_TRUE(std::holds_alternative<KeyLog>(parsed))
      << std::get<KeyLogFault>(parsed).line << ": "
      << std::get<KeyLogFault>(parsed).reason;
  EXPECT_EQ(std::get<KeyLog>(parsed).gameVersion, "0.9.0");
  EXPECT_EQ(std::get<KeyLog>(parsed).keys, keys);
}

TEST(KeyLogTest, KeysAreNamedAlikeInEveryEditionAndTypedTextStaysAsTyped) {
  struct Case {
    Key key;
    std::string_view name;
  };
  // A control byte is named after the character 64 places above it: 11 + 64 is 75, the letter K,
  // and 0 + 64 is the @ sign. Bytes past 127 go through code page 437, and their names are UTF-8.
  const Case kCases[] = {
      {Key::typed('Y'), "Y"},
      {Key::typed('3'), "3"},
      {Key::typed(','), ","},
      {Key::typed(' '), "Space"},
      {Key::typed(11), "Ctrl+K"},
      {Key::typed(0), "Ctrl+@"},
      {Key::typed(127), "Ctrl+Backspace"},
      {Key::typed(0x82), "\u00e9"},  // é as the PC has it
      {Key::typed(0xE1), "\u00df"},  // ß
      {Key::of(KeyCode::Enter), "Enter"},
      {Key::of(KeyCode::Backspace), "Backspace"},
      {Key::of(KeyCode::Break), "Break"},
      {Key::of(KeyCode::Pause), "Pause"},
      {Key::of(KeyCode::CtrlLeft), "Ctrl+Left"},
      {Key::of(KeyCode::Escape), "Esc"},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(keyName(c.key, codePage()), c.name);
    EXPECT_EQ(keyNamed(c.name, codePage()), c.key) << c.name;
  }
}

// Trailing zeros are left out, so 1204500 microseconds become 1204.5. One nanosecond is the sixth
// decimal of a millisecond, which is why 7 ns need all six.
TEST(KeyLogTest, MomentsAreMillisecondsKeptToTheNanosecond) {
  EXPECT_EQ(keyLogLine({1204ms, Key::typed('Y')}, codePage()), "1204 Y");
  EXPECT_EQ(keyLogLine({1204500us, Key::of(KeyCode::Enter)}, codePage()),
            "1204.5 Enter");
  EXPECT_EQ(keyLogLine({Nanos(7), Key::typed('N')}, codePage()), "0.000007 N");
}

TEST(KeyLogTest, ALogMayEndAnywhereAndCarriageReturnsAreDropped) {
  for (const std::string& text :
       {header(), keyLogHeader("0.9.0"), header() + "5 Y",
        keyLogHeader("1.2.3") + "\r\n5 Y\r\n7.25 Enter\r\n"}) {
    EXPECT_TRUE(std::holds_alternative<KeyLog>(parseKeyLog(text, codePage())))
        << text;
  }
  // Two keys may share a moment, as only a step backwards is refused. The last line counts as a
  // key although no newline ends it.
  const auto parsed = parseKeyLog(header() + "5 Y\n5 Enter", codePage());
  ASSERT_TRUE(std::holds_alternative<KeyLog>(parsed));
  EXPECT_EQ(std::get<KeyLog>(parsed).keys.size(), 2U);
}

TEST(KeyLogTest, ATextThatIsNoKeyLogIsRefusedAtItsLine) {
  struct Case {
    std::string_view what;
    std::string text;
    int line;
    std::string_view reasonHas;
  };
  const std::string h = header();
  const Case kCases[] = {
      {"empty", "", 1, "empty"},
      {"a transcript", "--- read 1 ---\n", 1, "not a key log"},
      {"no game version", "ORVAK 9 key log, version 1, game \n", 1,
       "not a key log"},
      {"a version that is no number",
       "ORVAK 9 key log, version one, game 0.9.0\n", 1, "not a key log"},
      {"version 0", "ORVAK 9 key log, version 0, game 0.9.0\n", 1,
       "not a key log"},
      {"a newer version", "ORVAK 9 key log, version 2, game 1.4.0\n1 Y\n", 1,
       "newer game"},
      {"a line with no key", h + "5 Y\n10\n", 3, "not a key's line"},
      {"an empty line", h + "5 Y\n\n7 N\n", 3, "not a key's line"},
      {"a moment that is no number", h + "soon Y\n", 2, "no moment"},
      {"a negative moment", h + "-5 Y\n", 2, "no moment"},
      {"seven decimals", h + "5.0000001 Y\n", 2, "no moment"},
      {"a moment past any run", h + "99999999999999 Y\n", 2, "no moment"},
      {"moments going backwards", h + "5 Y\n700 Enter\n699.5 N\n", 4,
       "comes before the line above's 700"},
      {"an edition's own key", h + "5 Ctrl+F5\n", 2, "no key"},
      {"a character the PC has not", h + "5 \u20ac\n", 2, "no key"},
      {"two characters", h + "5 YN\n", 2, "no key"},
      {"a lower-case name", h + "5 enter\n", 2, "no key"},
      {"two spaces", h + "5  Y\n", 2, "no key"},
      {"a byte past 255", h + "5 Byte256\n", 2, "no key"},
      {"a control byte raw", h + "5 \x01\n", 2, "'\\x01' is no key"},
      {"broken UTF-8", h + "5 \xc3\n", 2, "no key"},
  };
  for (const Case& c : kCases) {
    const auto parsed = parseKeyLog(c.text, codePage());
    ASSERT_TRUE(std::holds_alternative<KeyLogFault>(parsed)) << c.what;
    const KeyLogFault& fault = std::get<KeyLogFault>(parsed);
    EXPECT_EQ(fault.line, c.line) << c.what;
    // Only a part of the reason is compared, so its wording may change around that part.
    EXPECT_NE(fault.reason.find(c.reasonHas), std::string::npos)
        << c.what << ": " << fault.reason;
    // The reason has to stay on one line even when the refused text holds control bytes.
    EXPECT_EQ(fault.reason.find('\n'), std::string::npos) << c.what;
  }
}

}  // namespace
}  // namespace orvak
