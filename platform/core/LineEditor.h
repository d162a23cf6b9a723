#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/core/Key.h"

namespace orvak {

// The line editor of one read: a buffer of at most 255 bytes, an edit
// position in it (0 to its length) and the insert flag, which starts off
// (overwrite). Pure: keys in, the new line out. A fresh editor is used for
// every read.
//
// Ctrl+letter keys arrive as control bytes and mean the same as their
// editing keys: Ctrl+B (2) and Ctrl+F (6) word left/right, Ctrl+C (3)
// Break, Ctrl+E (5) erase to end, 8 Backspace, 9 Tab, Ctrl+K (11) Home,
// 13 Enter, Ctrl+N (14) End, Ctrl+R (18) Insert, Ctrl+U (21) and 27 Esc,
// 127 Delete. Line feed (10) and the other control bytes are ignored.
//
// A key that would make the line longer than 255 bytes is refused whole
// (Bell) and changes nothing, not even the insert flag: a Tab that would
// run past byte 255 puts in no blanks at all, and Right at the end of a
// full line does not move.
class LineEditor {
 public:
  static constexpr std::size_t kMaxLineBytes = 255;
  // Tab stops every 8 columns of the line, counted from its first byte.
  static constexpr std::size_t kTabStopBytes = 8;

  enum class Outcome {
    Edited,   // the key was taken (or ignored without a sound)
    Bell,     // the key was refused: the line is unchanged, the bell sounds
    Entered,  // Enter: the whole line is taken
    Break,    // Ctrl+C: the program ends as a Break
  };

  Outcome press(Key key);

  std::string_view line() const { return line_; }
  std::size_t position() const { return position_; }
  bool insertMode() const { return insert_; }

 private:
  // What a key does, once control bytes are given their editing meaning.
  enum class Action {
    Type,
    Enter,
    Backspace,
    Delete,
    Left,
    Right,
    Home,
    End,
    WordLeft,
    WordRight,
    EraseToEnd,
    Erase,
    Tab,
    ToggleInsert,
    Break,
    Ignore,
    Refuse,
  };

  static Action actionOf(Key key);
  // Writes `count` copies of `byte` at the position by the insert flag;
  // refused when the line would grow past kMaxLineBytes.
  Outcome put(char byte, std::size_t count);
  std::size_t previousWordStart() const;
  std::size_t nextWordStart() const;

  std::string line_;
  std::size_t position_ = 0;
  bool insert_ = false;
};

}  // namespace orvak
