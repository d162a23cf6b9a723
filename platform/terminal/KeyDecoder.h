#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Key.h"
#include "platform/core/Time.h"
#include "platform/terminal/TypedText.h"

namespace orvak {

class CodePage437;

// What a key typed at the terminal means to the terminal edition: a key
// for the game, or Ctrl+Z, which the terminal edition handles itself.
struct TerminalEvent {
  enum class Type : std::uint8_t {
    Key,
    Suspend,  // Ctrl+Z: stop like any job, give the shell its terminal
  };
  Type type = Type::Key;
  Key key{};

  friend constexpr bool operator==(const TerminalEvent&,
                                   const TerminalEvent&) = default;
};

// The bytes a terminal sends for one key without a character of its own
// (an arrow, a function key), and that key.
struct KeySequence {
  std::string bytes;
  Key key;
};

// A key capability of terminfo that means a key of the game's.
struct KeyCapability {
  std::string_view name;
  KeyCode code;
};

inline constexpr KeyCapability kKeyCapabilities[] = {
    {"kcub1", KeyCode::Left},
    {"kcuf1", KeyCode::Right},
    {"kcuu1", KeyCode::Up},
    {"kcud1", KeyCode::Down},
    {"khome", KeyCode::Home},
    {"kend", KeyCode::End},
    // Home and End on terminals that send the old editing block.
    {"kfnd", KeyCode::Home},
    {"kslt", KeyCode::End},
    {"kich1", KeyCode::Insert},
    {"kdch1", KeyCode::Delete},
    {"kbs", KeyCode::Backspace},
    {"kent", KeyCode::Enter},
    {"kf1", KeyCode::FunctionKey},
    {"kf2", KeyCode::FunctionKey},
    {"kf3", KeyCode::FunctionKey},
    {"kf4", KeyCode::FunctionKey},
    {"kf5", KeyCode::FunctionKey},
    {"kf6", KeyCode::FunctionKey},
    {"kf7", KeyCode::FunctionKey},
    {"kf8", KeyCode::FunctionKey},
    {"kf9", KeyCode::FunctionKey},
    {"kf10", KeyCode::FunctionKey},
    {"kf11", KeyCode::FunctionKey},
    {"kf12", KeyCode::FunctionKey},
};

// A key of the editing table whose sequence differs from terminal to
// terminal and that terminfo names only as an extended capability: that
// capability, and the sequence xterm and its followers send, bound when
// the entry lacks it. Also the common sequences of keys that some
// terminal entries leave out.
struct ExtendedKey {
  std::string_view capability;  // empty: only the common sequence
  std::string_view commonSequence;
  KeyCode code;
};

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

// The keypad in its application mode (the game turns it on with the
// cursor keys' mode): each key sends Esc O and a letter of its own instead
// of its character. Entries such as tmux's and screen's name none of
// these, and xterm's calls the digits' corners ka1, kc3 and so on as if
// they were the cursor keys they are with Num Lock off; a terminal sends
// them only for the keys as typed, so they type what is printed on them.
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

// The PC keys that a terminal types as control bytes, the same in the
// full-screen page and in plain lines: Ctrl+C is Break, Ctrl+S Pause.
constexpr std::optional<Key> terminalKeyOf(char32_t character) {
  switch (character) {
    case kBreakByte:
      return Key::of(KeyCode::Break);
    case kPauseByte:
      return Key::of(KeyCode::Pause);
    default:
      return std::nullopt;
  }
}

// A terminal entry's key capability by its terminfo name: its string, or
// empty when the entry lacks it.
using KeyCapabilityLookup = std::function<std::string(std::string_view)>;

// The key sequences a terminal sends, from its entry: the keypad's first
// (they type what is printed on them, whatever the entry calls them), then
// the extended keys the entry names, the keys of kKeyCapabilities, the
// common sequences of the extended keys, and last every other key
// capability in `otherKeyNames` as a key without a character. A sequence
// already bound keeps its first meaning; only sequences that start with
// Esc are bound, since a single byte is a character.
std::vector<KeySequence> keySequencesOf(
    const KeyCapabilityLookup& capability,
    std::span<const std::string_view> otherKeyNames);

// Turns the bytes typed at a terminal into the game's keys. Pure: bytes
// in, events out. The bytes are characters in the terminal's own
// character set, and key sequences, which start with Esc.
//
// An Esc followed by one of the terminal's key sequences is that key. An
// Esc followed by any other control sequence (Esc [ ... up to its final
// byte, or Esc O with modifier digits and a letter) is a key the terminal
// described in a sequence its entry does not name (a shifted or
// Ctrl+Shift key): it is swallowed whole and gives the bell's "no
// character" key. Any other Esc is the Esc key, and what comes after it
// keys of their own: the game binds no Alt key, and an Esc typed just
// before a letter (fast typing, pasted text, a slow line) must lose
// neither.
//
// An Esc whose sequence may still be coming is held back until the next
// bytes, or until no more came in time: `finish` says so, or `expire` once
// the deadline of bytes decoded with their time has passed.
class KeyDecoder {
 public:
  KeyDecoder(const CodePage437& codePage,
             std::string_view codeset,
             const std::vector<KeySequence>& sequences = {});

  // Esc on its own acts after this long without more bytes behind it; the
  // key sequences of a local terminal arrive within a few milliseconds.
  static constexpr Nanos kEscapeDelay = std::chrono::milliseconds(25);

  // Appends the events of `bytes`, read from the terminal, to `events`.
  void decode(std::span<const std::uint8_t> bytes,
              std::vector<TerminalEvent>& events);
  // The same, for bytes that came at `now`: what they leave held back
  // waits kEscapeDelay from then.
  void decode(std::span<const std::uint8_t> bytes,
              Nanos now,
              std::vector<TerminalEvent>& events);
  // When what is held back is decoded as it is unless more bytes come;
  // kForever while nothing is held.
  Nanos deadline() const {
    return holding() ? heldSince_ + kEscapeDelay : kForever;
  }
  // At `now`, once the deadline has come: what was held back is decoded
  // as it is, into `events`. Whether it was.
  bool expire(Nanos now, std::vector<TerminalEvent>& events);
  // Whether the end of what was read may be the start of a key sequence
  // or of a character.
  bool holding() const { return !held_.empty() || !typedText_.idle(); }
  // No more bytes came in time: what was held back is decoded as it is.
  void finish(std::vector<TerminalEvent>& events);

 private:
  // What an Esc at `at` begins: how many characters it takes and the
  // event they give, or none taken while its sequence may go on.
  struct Escape {
    std::size_t length = 0;
    TerminalEvent event{};
  };
  Escape escapeAt(std::size_t at, bool final) const;
  // Esc [ at the start of `rest`: a control sequence, or the Esc key.
  static Escape controlSequenceAt(std::u32string_view rest,
                                  bool final,
                                  bool flood);
  // Esc O at the start of `rest`: a key no entry names, or nullopt for
  // the Esc key.
  static std::optional<Escape> singleShiftAt(std::u32string_view rest,
                                             bool final);
  // Decodes the characters held; unless `final`, an Esc whose sequence may
  // go on stays held.
  void decodeHeld(bool final, std::vector<TerminalEvent>& events);
  void hold(std::span<const TypedTextDecoder::Output> characters);
  TerminalEvent characterEvent(char32_t character) const;

  const CodePage437& codePage_;
  TypedTextDecoder typedText_;
  // The sequences as the characters they decode to, which match the
  // characters read.
  struct Sequence {
    std::u32string characters;
    Key key;
  };
  std::vector<Sequence> sequences_;
  std::u32string held_;  // characters read and not yet decoded
  Nanos heldSince_{0};   // when the bytes came that left something held
  std::vector<TypedTextDecoder::Output> decoded_;
};

}  // namespace orvak
