#include "platform/terminal/KeyDecoder.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "platform/text/CodePage437.h"

namespace orvak {
namespace {

constexpr std::int32_t kOwnCtrlLeft = 0x4000;

std::string nameOf(const TerminalEvent& event) {
  if (event.type == TerminalEvent::Type::Suspend) {
    return "suspend";
  }
  if (event.type == TerminalEvent::Type::Resize) {
    return "resize";
  }
  constexpr const char* kNames[] = {
      "byte",   "enter",  "backspace",  "delete",     "left",     "right",
      "home",   "end",    "ctrl-left",  "ctrl-right", "ctrl-end", "esc",
      "tab",    "insert", "ctrl-enter", "fkey",       "up",       "down",
      "nochar", "break",  "pause",
  };
  const Key key = event.key;
  std::string name = kNames[static_cast<int>(key.code)];
  if (key.code == KeyCode::Byte) {
    name += ":" + std::to_string(key.byte);
  }
  return name;
}

// The events of one batch, joined by blanks.
std::string decode(KeyDecoder& decoder,
                   std::initializer_list<TerminalInput> batch) {
  std::string names;
  for (const TerminalEvent& event : decoder.decode(
           std::span<const TerminalInput>(batch.begin(), batch.size()))) {
    names += (names.empty() ? "" : " ") + nameOf(event);
  }
  return names;
}

constexpr TerminalInput ch(char32_t c) {
  return TerminalInput::character(c);
}
constexpr TerminalInput code(std::int32_t c) {
  return TerminalInput::keyCode(c);
}

TEST(KeyDecoderTest, KeysOfTheEditingTable) {
  struct Case {
    std::initializer_list<TerminalInput> batch;
    const char* events;
  };
  const Case kCases[] = {
      {{ch('Y')}, "byte:89"},
      {{ch(U'\u00DF')}, "byte:225"},  // a typed sharp s is the PC's beta
      {{ch('\r')}, "enter"},
      {{code(KEY_ENTER)}, "enter"},
      {{ch('\n')}, "ctrl-enter"},
      {{ch(127)}, "backspace"},
      {{ch(8)}, "backspace"},
      {{code(KEY_BACKSPACE)}, "backspace"},
      {{code(KEY_DC)}, "delete"},
      {{code(KEY_IC)}, "insert"},
      {{code(KEY_LEFT), code(KEY_RIGHT)}, "left right"},
      {{code(KEY_HOME), code(KEY_END)}, "home end"},
      {{code(KEY_FIND), code(KEY_SELECT)}, "home end"},
      {{ch('\t')}, "tab"},
      {{code(kOwnCtrlLeft)}, "ctrl-left"},
      // Ctrl letters keep their bytes for the editor: Ctrl+K, N, B, F,
      // E, R and U.
      {{ch(11), ch(14), ch(2), ch(6), ch(5), ch(18), ch(21)},
       "byte:11 byte:14 byte:2 byte:6 byte:5 byte:18 byte:21"},
      {{code(KEY_F(1)), code(KEY_F(12))}, "fkey fkey"},
      {{code(KEY_UP), code(KEY_DOWN)}, "up down"},
      {{code(KEY_PPAGE), code(KEY_NPAGE), code(KEY_BTAB), code(KEY_F(13))},
       "nochar nochar nochar nochar"},
  };
  const CodePage437 codePage;
  KeyDecoder decoder(codePage);
  decoder.bind(kOwnCtrlLeft, KeyCode::CtrlLeft);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.events);
    EXPECT_EQ(decode(decoder, c.batch), c.events);
  }
}

TEST(KeyDecoderTest, BreakPauseSuspendAndResize) {
  const CodePage437 codePage;
  KeyDecoder decoder(codePage);
  EXPECT_EQ(decode(decoder, {ch('A'), ch(3), ch('B')}),
            "byte:65 break byte:66");
  EXPECT_EQ(decode(decoder, {ch(19)}), "pause");
  EXPECT_EQ(decode(decoder, {ch(26)}), "suspend");
  EXPECT_EQ(decode(decoder, {code(KEY_RESIZE)}), "resize");
  EXPECT_EQ(decode(decoder, {code(KEY_MOUSE)}), "");
}

TEST(KeyDecoderTest, EscapeAloneOrAsTheStartOfAnUnknownSequence) {
  struct Case {
    std::initializer_list<TerminalInput> batch;
    const char* events;
  };
  const Case kCases[] = {
      {{ch(27)}, "esc"},
      {{ch('A'), ch(27)}, "byte:65 esc"},
      // Esc typed just before other keys, within curses's escape delay
      // (or Alt held, which the game binds to nothing): each key counts.
      {{ch(27), ch('Y'), ch('\r')}, "esc byte:89 enter"},
      {{ch(27), ch('a'), ch('b')}, "esc byte:97 byte:98"},
      {{ch(27), ch(27), ch('N')}, "esc esc byte:78"},
      {{ch(27), ch('O')}, "esc byte:79"},
      {{ch(27), ch('O'), ch(' ')}, "esc byte:79 byte:32"},
      {{ch(27), ch('['), ch('\r')}, "esc byte:91 enter"},
      {{ch(27), code(KEY_LEFT)}, "esc left"},
      // Ctrl+Shift+Home and the like, which no terminfo entry names.
      {{ch(27), ch('['), ch('1'), ch(';'), ch('6'), ch('H'), ch('x')},
       "nochar byte:120"},
      {{ch(27), ch('['), ch('2'), ch('4'), ch(';'), ch('2'), ch('~')},
       "nochar"},
      {{ch(27), ch('O'), ch('2'), ch('P'), ch('x')}, "nochar byte:120"},
      // Esc O and a letter that curses did not take as a key of the
      // terminal's were typed.
      {{ch(27), ch('O'), ch('K')}, "esc byte:79 byte:75"},
      // A sequence cut off by the end of what was read is swallowed too.
      {{ch(27), ch('['), ch('2')}, "nochar"},
  };
  const CodePage437 codePage;
  KeyDecoder decoder(codePage);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.events);
    EXPECT_EQ(decode(decoder, c.batch), c.events);
  }
}

TEST(KeyDecoderTest, CharactersOffThePcKeyboardRingTheBell) {
  const CodePage437 codePage;
  KeyDecoder decoder(codePage);
  // The euro sign, a CJK character, a C1 control, and the house glyph,
  // whose byte 127 the editor would take as Delete.
  EXPECT_EQ(
      decode(decoder, {ch(U'\u20AC'), ch(U'\u4E2D'), ch(0x85), ch(U'\u2302')}),
      "nochar nochar nochar nochar");
}

}  // namespace
}  // namespace orvak
