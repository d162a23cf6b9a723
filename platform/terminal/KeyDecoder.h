#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/core/Key.h"

namespace orvak {

class CodePage437;

// One thing curses read from the terminal: a typed character, or the code
// of a key it recognised from the terminal's key sequences.
struct TerminalInput {
  bool isKeyCode = false;
  std::int32_t value = 0;

  static constexpr TerminalInput character(char32_t c) {
    return TerminalInput{false, static_cast<std::int32_t>(c)};
  }
  static constexpr TerminalInput keyCode(std::int32_t code) {
    return TerminalInput{true, code};
  }
};

// What an input means to the terminal edition: a key for the game, or one
// of the two things the terminal itself handles.
struct TerminalEvent {
  enum class Type : std::uint8_t {
    Key,
    Suspend,  // Ctrl+Z: stop like any job, give the shell its terminal
    Resize,   // curses saw the window change size
  };
  Type type = Type::Key;
  Key key{};

  friend constexpr bool operator==(const TerminalEvent&,
                                   const TerminalEvent&) = default;
};

// A key whose sequence differs from terminal to terminal and is not one of
// curses's own key codes: its terminfo capability, and the sequence xterm
// and its followers send, bound when the entry lacks the capability.
struct ExtendedKey {
  std::string_view capability;  // empty: only the common sequence
  std::string_view commonSequence;
  KeyCode code;
};

// The keys of the editing table that curses has no fixed code for, and
// the common sequences of the keys it has codes for that some terminal
// entries leave out.
inline constexpr ExtendedKey kExtendedKeys[] = {
    {"kLFT5", "\x1b[1;5D", KeyCode::CtrlLeft},
    {"kRIT5", "\x1b[1;5C", KeyCode::CtrlRight},
    {"kEND5", "\x1b[1;5F", KeyCode::CtrlEnd},
    {"", "\x1b[5D", KeyCode::CtrlLeft},
    {"", "\x1b[5C", KeyCode::CtrlRight},
    {"", "\x1b[H", KeyCode::Home},
    {"", "\x1b[F", KeyCode::End},
    {"", "\x1bOH", KeyCode::Home},
    {"", "\x1bOF", KeyCode::End},
    {"", "\x1b[1~", KeyCode::Home},
    {"", "\x1b[4~", KeyCode::End},
    {"", "\x1b[7~", KeyCode::Home},
    {"", "\x1b[8~", KeyCode::End},
    {"", "\x1b[2~", KeyCode::Insert},
    {"", "\x1b[3~", KeyCode::Delete},
};

// The keypad in its application mode (curses turns it on with the cursor
// keys' mode): each key sends Esc O and a letter of its own instead of its
// character. Entries such as tmux's and screen's name none of these, and
// xterm's calls the digits' corners ka1, kc3 and so on as if they were the
// cursor keys they are with Num Lock off; a terminal sends them only for
// the keys as typed, so they type what is printed on them.
struct KeypadKey {
  std::string_view sequence;
  Key key;
};
inline constexpr KeypadKey kKeypadKeys[] = {
    {"\x1bOp", Key::typed('0')}, {"\x1bOq", Key::typed('1')},
    {"\x1bOr", Key::typed('2')}, {"\x1bOs", Key::typed('3')},
    {"\x1bOt", Key::typed('4')}, {"\x1bOu", Key::typed('5')},
    {"\x1bOv", Key::typed('6')}, {"\x1bOw", Key::typed('7')},
    {"\x1bOx", Key::typed('8')}, {"\x1bOy", Key::typed('9')},
    {"\x1bOn", Key::typed('.')}, {"\x1bOl", Key::typed(',')},
    {"\x1bOm", Key::typed('-')}, {"\x1bOk", Key::typed('+')},
    {"\x1bOj", Key::typed('*')}, {"\x1bOo", Key::typed('/')},
    {"\x1bOX", Key::typed('=')}, {"\x1bOM", Key::of(KeyCode::Enter)},
};

// The Pause key: terminals send nothing for the PC's Pause key, so Ctrl+S
// (the terminal's own "stop output") pauses the game; the next key goes on.
inline constexpr std::uint8_t kPauseByte = 19;
inline constexpr std::uint8_t kBreakByte = 3;     // Ctrl+C
inline constexpr std::uint8_t kSuspendByte = 26;  // Ctrl+Z

// Turns what curses read into the game's keys. Pure: curses key codes and
// characters in, events out; the codes bound at run time for the extended
// keys are handed in.
class KeyDecoder {
 public:
  explicit KeyDecoder(const CodePage437& codePage);

  // Tells the decoder that curses reports `keyCode` for the extended key.
  void bind(std::int32_t keyCode, KeyCode code);
  // Tells the decoder that curses reports `keyCode` for a keypad key that
  // types `key` (a digit, a sign, Enter).
  void bind(std::int32_t keyCode, Key key);

  // Decodes inputs that were read in one go. An Esc followed at once by a
  // control sequence (Esc [ ... or Esc O and a letter) is a key the
  // terminal described in a sequence curses does not know (a shifted or
  // Ctrl+Shift key): it is swallowed whole and gives the bell's "no
  // character" key. Any other Esc is the Esc key, and what comes after it
  // keys of their own: the game binds no Alt key, and an Esc typed just
  // before a letter (fast typing, pasted text, a slow line) must lose
  // neither.
  std::vector<TerminalEvent> decode(std::span<const TerminalInput> batch);

 private:
  std::optional<TerminalEvent> keyCodeEvent(std::int32_t code) const;
  TerminalEvent characterEvent(char32_t character) const;

  const CodePage437& codePage_;
  std::map<std::int32_t, Key> bound_;
};

}  // namespace orvak
