/*
 * Drives the line editor with scripted key presses and checks the line, the cursor position,
 * insert mode and the outcome of the last key. A script is split into keys by play, which looks up
 * braced names through keyNamed and presses the keys in order on one editor. Table tests start
 * from an empty editor and compare its final state; the tests of the length limit start from a
 * line already filled to 255 bytes. Keys given as control bytes are tried beside the named keys
 * they stand in for.
 */
#include "platform/core/LineEditor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace orvak {
namespace {

using Outcome = LineEditor::Outcome;

// Keys written as a script: plain bytes type themselves, {Name} is an
// editing key and {^X} the control byte of Ctrl+X ({^?} is byte 127).
Key keyNamed(std::string_view name) {
  // Names map to key codes one to one, except that PgUp stands for keys without a character and F1
  // for function keys.
  struct Named {
    std::string_view name;
    Key key;
  };
  static constexpr Named kNames[] = {
      {"Enter", Key::of(KeyCode::Enter)},
      {"BS", Key::of(KeyCode::Backspace)},
      {"Del", Key::of(KeyCode::Delete)},
      {"Left", Key::of(KeyCode::Left)},
      {"Right", Key::of(KeyCode::Right)},
      {"Home", Key::of(KeyCode::Home)},
      {"End", Key::of(KeyCode::End)},
      {"CtrlLeft", Key::of(KeyCode::CtrlLeft)},
      {"CtrlRight", Key::of(KeyCode::CtrlRight)},
      {"CtrlEnd", Key::of(KeyCode::CtrlEnd)},
      {"Esc", Key::of(KeyCode::Escape)},
      {"Tab", Key::of(KeyCode::Tab)},
      {"Ins", Key::of(KeyCode::Insert)},
      {"CtrlEnter", Key::of(KeyCode::CtrlEnter)},
      {"F1", Key::of(KeyCode::FunctionKey)},
      {"Up", Key::of(KeyCode::Up)},
      {"Down", Key::of(KeyCode::Down)},
      {"PgUp", Key::of(KeyCode::NoCharacter)},
      {"Break", Key::of(KeyCode::Break)},
      {"Pause", Key::of(KeyCode::Pause)},
  };
  // Flipping bit 0x40 turns a letter into its control byte and ? into 127: H is 0x48 and gives 8,
  // ? is 0x3F and gives 0x7F.
  if (name.size() == 2 && name[0] == '^') {
    return Key::typed(static_cast<std::uint8_t>(name[1] ^ 0x40));
  }
  for (const Named& named : kNames) {
    if (named.name == name) {
      return named.key;
    }
  }
  // A misspelt name fails the test but lets it run on, with a key the editor ignores.
  ADD_FAILURE() << "no key named " << name;
  return Key::of(KeyCode::FunctionKey);
}

// Presses the keys of the script and returns the outcome of the last one.
Outcome play(LineEditor& editor, std::string_view script) {
  Outcome outcome = Outcome::Edited;
  for (std::size_t i = 0; i < script.size(); ++i) {
    Key key = Key::typed(static_cast<std::uint8_t>(script[i]));
    if (script[i] == '{') {
      const std::size_t close = script.find('}', i);
      key = keyNamed(script.substr(i + 1, close - i - 1));
      // Moves to the closing brace; the loop's own increment then steps past it.
      i = close;
    }
    outcome = editor.press(key);
  }
  return outcome;
}

// The state expected after a script has run on an empty editor. The position counts bytes from 0
// and equals the line's length when the cursor is at its end.
struct EditCase {
  std::string_view script;
  std::string_view line;
  std::size_t position;
  bool insert;
};

// The outcome is not looked at here, so a table row says nothing about whether a key rang the
// bell.
void expectEdits(const EditCase& c) {
  SCOPED_TRACE(c.script);
  LineEditor editor;
  play(editor, c.script);
  EXPECT_EQ(editor.line(), c.line);
  EXPECT_EQ(editor.position(), c.position);
  EXPECT_EQ(editor.insertMode(), c.insert);
}

// A new editor overwrites. Typing over AB from the start with XYZ replaces two bytes and appends
// the third. Ctrl+R switches insert mode just as Ins does, and a second Ins switches it off again.
TEST(LineEditorTest, TypingOverwritesOrInsertsByMode) {
  constexpr EditCase kCases[] = {
      {"ABC", "ABC", 3, false},
      {"ABC{Home}X", "XBC", 1, false},
      {"AB{Home}XYZ", "XYZ", 3, false},
      {"ABC{Home}{Ins}XY", "XYABC", 2, true},
      {"ABC{Home}{^R}X", "XABC", 1, true},
      {"AB{Ins}{Ins}{Home}X", "XB", 1, false},
      // The whole PC character set above the control bytes is typed.
      {"\x80 \xff~", "\x80 \xff~", 4, false},
  };
  for (const EditCase& c : kCases) {
    expectEdits(c);
  }
}

// Backspace takes the byte before the cursor and moves back: with ABC and the cursor at 2 it
// removes B and leaves 1. Delete takes the byte under the cursor and does nothing at the end.
// Ctrl+End cuts from the cursor on, while Esc, Ctrl+U and Ctrl+[ empty the line.
TEST(LineEditorTest, DeletingKeys) {
  constexpr EditCase kCases[] = {
      {"ABC{BS}", "AB", 2, false},
      {"ABC{Left}{BS}", "AC", 1, false},
      {"ABC{^H}", "AB", 2, false},
      // At the start of the line Backspace takes the byte under the cursor.
      {"ABC{Home}{BS}", "BC", 0, false},
      {"{BS}", "", 0, false},
      {"ABC{Home}{Del}", "BC", 0, false},
      {"ABC{Left}{^?}", "AB", 2, false},
      {"ABC{Del}", "ABC", 3, false},
      {"ABCD{Left}{Left}{CtrlEnd}", "AB", 2, false},
      {"ABCD{Home}{Right}{^E}", "A", 1, false},
      {"ABC{Left}{Esc}", "", 0, false},
      {"ABC{^U}", "", 0, false},
      {"ABC{^[}", "", 0, false},
  };
  for (const EditCase& c : kCases) {
    expectEdits(c);
  }
}

TEST(LineEditorTest, MovingKeys) {
  constexpr EditCase kCases[] = {
      {"{Left}", "", 0, false},
      {"AB{Home}{Right}", "AB", 1, false},
      // Right at the end of the line appends a blank.
      {"AB{Right}", "AB ", 3, false},
      {"{Right}{Right}X", "  X", 3, false},
      {"ABC{Home}{End}", "ABC", 3, false},
      {"ABC{^K}", "ABC", 0, false},
      {"ABC{Home}{^N}", "ABC", 3, false},
  };
  for (const EditCase& c : kCases) {
    expectEdits(c);
  }
}

// A backward move from inside a word goes to that word's own start, as from 12 to 10; from a start
// it goes to the word before. A forward move skips the word under the cursor, so from 0 it lands
// on 5.
TEST(LineEditorTest, WordMovesGoToTheStartsOfRunsOfLettersAndDigits) {
  // Words start at 0 (ONE), 5 (TWO3) and 10 (four).
  constexpr EditCase kCases[] = {
      {"ONE, TWO3 four{CtrlLeft}", "ONE, TWO3 four", 10, false},
      {"ONE, TWO3 four{CtrlLeft}{^B}", "ONE, TWO3 four", 5, false},
      {"ONE, TWO3 four{^B}{^B}{^B}", "ONE, TWO3 four", 0, false},
      {"ONE, TWO3 four{Left}{Left}{CtrlLeft}", "ONE, TWO3 four", 10, false},
      {"ONE, TWO3 four{Home}{CtrlRight}", "ONE, TWO3 four", 5, false},
      {"ONE, TWO3 four{Home}{^F}{^F}", "ONE, TWO3 four", 10, false},
      // With no word beyond, the position stays.
      {"ONE, TWO3 four{Home}{^F}{^F}{^F}", "ONE, TWO3 four", 10, false},
      {"ONE, TWO3 four{End}{^F}", "ONE, TWO3 four", 14, false},
      {"--{^B}", "--", 2, false},
      {"  AB{Home}{^F}", "  AB", 2, false},
  };
  for (const EditCase& c : kCases) {
    expectEdits(c);
  }
}

// From position p the Tab lays 8 - p % 8 blanks, so at 8 it lays a full eight. In overwrite mode
// they replace what is there: from 1, seven blanks wipe B to H and leave IJ in place. In insert
// mode the rest of the line shifts right.
TEST(LineEditorTest, TabFillsBlanksToTheNextMultipleOfEight) {
  constexpr EditCase kCases[] = {
      {"{Tab}", "        ", 8, false},
      {"ABC{Tab}X", "ABC     X", 9, false},
      {"ABCDEFGH{^I}", "ABCDEFGH        ", 16, false},
      {"ABCDEFGHIJ{Home}{Tab}", "        IJ", 8, false},
      {"ABCDEFGHIJ{Home}{Right}{Tab}", "A       IJ", 8, false},
      {"AB{Home}{Ins}{Tab}", "        AB", 8, true},
  };
  for (const EditCase& c : kCases) {
    expectEdits(c);
  }
}

// A moving key ends insert mode even when the cursor has nowhere to go, as Ctrl+Right shows on AB,
// where no second word follows.
TEST(LineEditorTest, OnlyMovingAndErasingKeysLeaveInsertMode) {
  constexpr EditCase kCases[] = {
      {"AB{Ins}{Left}", "AB", 1, false},
      {"AB{Ins}{Right}", "AB ", 3, false},
      {"AB{Ins}{Home}", "AB", 0, false},
      {"AB{Ins}{End}", "AB", 2, false},
      {"AB{Ins}{CtrlLeft}", "AB", 0, false},
      {"AB{Home}{Ins}{CtrlRight}", "AB", 0, false},
      {"AB{Ins}{CtrlEnd}", "AB", 2, false},
      {"AB{Ins}{Esc}", "", 0, false},
      {"AB{Ins}X", "ABX", 3, true},
      {"AB{Ins}{BS}", "A", 1, true},
      {"AB{Home}{Ins}{Del}", "B", 0, true},
      {"AB{Ins}{Tab}", "AB      ", 8, true},
      // Keys that are ignored leave everything as it was.
      {"AB{Ins}{^J}{CtrlEnter}{F1}{^A}{^@}{Break}{Pause}", "AB", 2, true},
  };
  for (const EditCase& c : kCases) {
    expectEdits(c);
  }
}

// Enter neither cuts the line at the cursor nor clears it: the whole text can still be read
// afterwards. It also ends insert mode. The control byte 13 acts the same.
TEST(LineEditorTest, EnterTakesTheWholeLineFromAnyPosition) {
  LineEditor editor;
  play(editor, "YES{Home}{Ins}");
  EXPECT_EQ(editor.press(Key::of(KeyCode::Enter)), Outcome::Entered);
  EXPECT_EQ(editor.line(), "YES");
  EXPECT_FALSE(editor.insertMode());

  LineEditor byByte;
  EXPECT_EQ(play(byByte, "NO{Left}{^M}"), Outcome::Entered);
  EXPECT_EQ(byByte.line(), "NO");
}

// This is the typed byte 3. The separate Break key code, tried in the script of ignored keys,
// leaves insert mode on.
TEST(LineEditorTest, CtrlCIsABreak) {
  LineEditor editor;
  EXPECT_EQ(play(editor, "AB{Ins}{^C}"), Outcome::Break);
  EXPECT_FALSE(editor.insertMode());
}

TEST(LineEditorTest, KeysWithoutACharacterSoundTheBell) {
  for (const std::string_view key : {"{Up}", "{Down}", "{PgUp}"}) {
    SCOPED_TRACE(key);
    LineEditor editor;
    play(editor, "AB{Left}{Ins}");
    // The key is played on its own so that the outcome is its own and not that of the setup.
    EXPECT_EQ(play(editor, key), Outcome::Bell);
    EXPECT_EQ(editor.line(), "AB");
    EXPECT_EQ(editor.position(), 1u);
    EXPECT_TRUE(editor.insertMode());
  }
}

// A line of 255 bytes, the most a read holds.
LineEditor fullLine() {
  LineEditor editor;
  for (std::size_t i = 0; i < LineEditor::kMaxLineBytes; ++i) {
    // EXPECT rather than ASSERT, because an ASSERT can only be used in a function returning void.
    EXPECT_EQ(editor.press(Key::typed(static_cast<std::uint8_t>('A' + i % 26))),
              Outcome::Edited);
  }
  return editor;
}

// What counts is whether the line would grow, not which key is pressed. Right at the end appends a
// blank and is refused, but from 254 it only moves to 255. A refusal undoes nothing done by
// earlier keys, so the position stays where Home put it.
TEST(LineEditorTest, A256thByteIsRefusedWithTheBell) {
  struct Case {
    std::string_view script;  // pressed on a full line
    Outcome outcome;
    std::size_t position;
  };
  constexpr Case kCases[] = {
      {"X", Outcome::Bell, 255},
      {"{Right}", Outcome::Bell, 255},
      {"{Tab}", Outcome::Bell, 255},
      {"{Home}{Ins}X", Outcome::Bell, 0},
      {"{Home}{Ins}{Tab}", Outcome::Bell, 0},
      // A Tab from 248 on would need blanks up to byte 256: none go in.
      {"{End}{Left}{Left}{Left}{Left}{Left}{Left}{Left}{Tab}", Outcome::Bell,
       248},
      // Overwriting keeps the length, so it is still taken.
      {"{Home}X", Outcome::Edited, 1},
      {"{Home}{Tab}", Outcome::Edited, 8},
      {"{Left}{Right}", Outcome::Edited, 255},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.script);
    LineEditor editor = fullLine();
    const std::string before(editor.line());
    EXPECT_EQ(play(editor, c.script), c.outcome);
    EXPECT_EQ(editor.line().size(), LineEditor::kMaxLineBytes);
    EXPECT_EQ(editor.position(), c.position);
    // The keys before the refused one only move or switch mode, so the bytes must match the full
    // line exactly.
    if (c.outcome == Outcome::Bell) {
      EXPECT_EQ(editor.line(), before);
    }
  }
}

// Right normally ends insert mode, but here it would have to append a blank to a full line. The
// mode may change only once the key is accepted.
TEST(LineEditorTest, RefusedKeyLeavesInsertModeAsItWas) {
  LineEditor editor = fullLine();
  play(editor, "{Ins}");
  EXPECT_EQ(play(editor, "{Right}"), Outcome::Bell);
  EXPECT_TRUE(editor.insertMode());
}

// From 247 the Tab needs just one blank to reach 248. Seven more bytes then fill the line to 255,
// and the eighth is refused.
TEST(LineEditorTest, TabUpTo248FitsAFullLine) {
  LineEditor editor;
  for (int i = 0; i < 247; ++i) {
    editor.press(Key::typed('A'));
  }
  EXPECT_EQ(editor.press(Key::of(KeyCode::Tab)), Outcome::Edited);
  EXPECT_EQ(editor.line().size(), 248u);
  EXPECT_EQ(play(editor, "1234567"), Outcome::Edited);
  EXPECT_EQ(play(editor, "8"), Outcome::Bell);
  EXPECT_EQ(editor.line().size(), 255u);
}

}  // namespace
}  // namespace orvak
