#include "platform/terminal/KeyDecoder.h"

#include <curses.h>

#include "platform/text/CodePage437.h"

namespace orvak {

namespace {

constexpr char32_t kEscape = 27;
constexpr int kFunctionKeys = 12;  // F1-F12; curses counts shifted ones on

constexpr TerminalEvent keyEvent(KeyCode code) {
  return TerminalEvent{TerminalEvent::Type::Key, Key::of(code)};
}

bool isCharacter(const TerminalInput& input, char32_t character) {
  return !input.isKeyCode && static_cast<char32_t>(input.value) == character;
}

bool inRange(const TerminalInput& input, char32_t low, char32_t high) {
  const auto value = static_cast<char32_t>(input.value);
  return !input.isKeyCode && value >= low && value <= high;
}

bool isLetter(const TerminalInput& input) {
  return inRange(input, U'A', U'Z') || inRange(input, U'a', U'z');
}

// The last input of a key that the terminal described in a sequence
// curses does not know, starting with the Esc at `escape`: Esc [ with
// parameter and intermediate bytes up to its final byte (or to the end of
// what was read, since curses has waited for the rest), or Esc O with
// modifier digits and a letter. nullopt when what follows the Esc is no such
// sequence: the Esc is then the Esc key, typed just before the keys after
// it.
std::optional<std::size_t> unknownSequenceEnd(
    std::span<const TerminalInput> batch,
    std::size_t escape) {
  std::size_t at = escape + 1;
  if (isCharacter(batch[at], U'[')) {
    ++at;
    while (at < batch.size() && inRange(batch[at], 0x20, 0x3F)) {
      ++at;
    }
    if (at == batch.size()) {
      return at - 1;
    }
    if (inRange(batch[at], 0x40, 0x7E)) {
      return at;
    }
    return std::nullopt;
  }
  // Esc O and a letter alone is a key of the terminal's entry when it is
  // one: what curses did not know is Esc typed before O and the letter.
  if (isCharacter(batch[at], U'O')) {
    const std::size_t digits = ++at;
    while (at < batch.size() && inRange(batch[at], U'0', U'9')) {
      ++at;
    }
    if (at > digits && at < batch.size() && isLetter(batch[at])) {
      return at;
    }
  }
  return std::nullopt;
}

}  // namespace

KeyDecoder::KeyDecoder(const CodePage437& codePage) : codePage_(codePage) {}

void KeyDecoder::bind(std::int32_t keyCode, KeyCode code) {
  bound_[keyCode] = Key::of(code);
}

void KeyDecoder::bind(std::int32_t keyCode, Key key) {
  bound_[keyCode] = key;
}

std::vector<TerminalEvent> KeyDecoder::decode(
    std::span<const TerminalInput> batch) {
  std::vector<TerminalEvent> events;
  for (std::size_t at = 0; at < batch.size(); ++at) {
    const TerminalInput& input = batch[at];
    if (isCharacter(input, kEscape)) {
      const std::optional<std::size_t> sequenceEnd =
          at + 1 == batch.size() ? std::nullopt : unknownSequenceEnd(batch, at);
      if (sequenceEnd) {
        at = *sequenceEnd;
        events.push_back(keyEvent(KeyCode::NoCharacter));
      } else {
        events.push_back(keyEvent(KeyCode::Escape));
      }
      continue;
    }
    if (input.isKeyCode) {
      if (const auto event = keyCodeEvent(input.value)) {
        events.push_back(*event);
      }
      continue;
    }
    events.push_back(characterEvent(static_cast<char32_t>(input.value)));
  }
  return events;
}

std::optional<TerminalEvent> KeyDecoder::keyCodeEvent(std::int32_t code) const {
  if (const auto bound = bound_.find(code); bound != bound_.end()) {
    return TerminalEvent{TerminalEvent::Type::Key, bound->second};
  }
  switch (code) {
    case KEY_LEFT:
      return keyEvent(KeyCode::Left);
    case KEY_RIGHT:
      return keyEvent(KeyCode::Right);
    case KEY_UP:
      return keyEvent(KeyCode::Up);
    case KEY_DOWN:
      return keyEvent(KeyCode::Down);
    case KEY_HOME:
    case KEY_FIND:  // Home on terminals that send the old editing block
      return keyEvent(KeyCode::Home);
    case KEY_END:
    case KEY_SELECT:
      return keyEvent(KeyCode::End);
    case KEY_IC:
      return keyEvent(KeyCode::Insert);
    case KEY_DC:
      return keyEvent(KeyCode::Delete);
    case KEY_BACKSPACE:
      return keyEvent(KeyCode::Backspace);
    case KEY_ENTER:
      return keyEvent(KeyCode::Enter);
    case KEY_RESIZE:
      return TerminalEvent{TerminalEvent::Type::Resize, {}};
    case KEY_MOUSE:
      return std::nullopt;
    default:
      break;
  }
  if (code >= KEY_F(1) && code <= KEY_F(kFunctionKeys)) {
    return keyEvent(KeyCode::FunctionKey);
  }
  // Page Up and Down, Shift+Tab, shifted function keys, the keypad's
  // middle key and every other key without a character.
  return keyEvent(KeyCode::NoCharacter);
}

TerminalEvent KeyDecoder::characterEvent(char32_t character) const {
  switch (character) {
    case kBreakByte:
      return keyEvent(KeyCode::Break);
    case kPauseByte:
      return keyEvent(KeyCode::Pause);
    case kSuspendByte:
      return TerminalEvent{TerminalEvent::Type::Suspend, {}};
    case U'\r':
      return keyEvent(KeyCode::Enter);
    case U'\n':  // Ctrl+J, the line feed that Ctrl+Enter types on a PC
      return keyEvent(KeyCode::CtrlEnter);
    case U'\t':
      return keyEvent(KeyCode::Tab);
    case 8:    // Ctrl+H
    case 127:  // what most terminals send for Backspace
      return keyEvent(KeyCode::Backspace);
    default:
      break;
  }
  if (character < 0x7F) {
    // The other Ctrl letters keep their control byte, for the line editor
    // to give them their meaning; printable ASCII is the same bytes in the
    // PC's character set, with no conversion for the keys most typed.
    return TerminalEvent{TerminalEvent::Type::Key,
                         Key::typed(static_cast<std::uint8_t>(character))};
  }
  const std::optional<std::uint8_t> byte = codePage_.byteOf(character);
  if (!byte || *byte < 0x20 || *byte == 127) {
    // Not on the PC keyboard: the bell, like any key without a character.
    return keyEvent(KeyCode::NoCharacter);
  }
  return TerminalEvent{TerminalEvent::Type::Key, Key::typed(*byte)};
}

}  // namespace orvak
