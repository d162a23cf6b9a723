#include "platform/terminal/KeyDecoder.h"

#include <algorithm>
#include <set>

#include "platform/text/CodePage437.h"

namespace orvak {

namespace {

constexpr char32_t kEscape = 27;
constexpr char32_t kReplacementCharacter = 0xFFFD;
// An Esc with more than this behind it is held back no longer: no key
// sequence is this long, and a flood of parameter bytes must not hold the
// game up.
constexpr std::size_t kLongestHeld = 64;

constexpr TerminalEvent keyEvent(KeyCode code) {
  return TerminalEvent{TerminalEvent::Type::Key, Key::of(code)};
}

bool inRange(char32_t character, char32_t low, char32_t high) {
  return character >= low && character <= high;
}

bool isLetter(char32_t character) {
  return inRange(character, U'A', U'Z') || inRange(character, U'a', U'z');
}

}  // namespace

std::vector<KeySequence> keySequencesOf(
    const KeyCapabilityLookup& capability,
    std::span<const std::string_view> otherKeyNames) {
  std::vector<KeySequence> sequences;
  std::set<std::string> bound;
  const auto add = [&](const std::string& bytes, Key key) {
    if (bytes.size() >= 2 && bytes.front() == '\x1b' &&
        bound.insert(bytes).second) {
      sequences.push_back(KeySequence{bytes, key});
    }
  };
  for (const KeypadKey& key : kKeypadKeys) {
    add(std::string(key.sequence), key.key);
  }
  for (const ExtendedKey& key : kExtendedKeys) {
    if (!key.capability.empty()) {
      add(capability(key.capability), Key::of(key.code));
    }
  }
  for (const KeyCapability& key : kKeyCapabilities) {
    add(capability(key.name), Key::of(key.code));
  }
  for (const ExtendedKey& key : kExtendedKeys) {
    add(std::string(key.commonSequence), Key::of(key.code));
  }
  // Page Up and Down, Shift+Tab, shifted function keys, the keypad's
  // middle key and every other key without a character.
  for (const std::string_view name : otherKeyNames) {
    add(capability(name), Key::of(KeyCode::NoCharacter));
  }
  return sequences;
}

KeyDecoder::KeyDecoder(const CodePage437& codePage,
                       std::string_view codeset,
                       const std::vector<KeySequence>& sequences)
    : codePage_(codePage), typedText_(codeset) {
  for (const KeySequence& sequence : sequences) {
    // Sequences are ASCII; one that is not could never be typed.
    if (std::all_of(sequence.bytes.begin(), sequence.bytes.end(),
                    [](char byte) {
                      return static_cast<unsigned char>(byte) < 0x80;
                    })) {
      sequences_.push_back(
          Sequence{std::u32string(sequence.bytes.begin(), sequence.bytes.end()),
                   sequence.key});
    }
  }
}

void KeyDecoder::decode(std::span<const std::uint8_t> bytes,
                        std::vector<TerminalEvent>& events) {
  // Bytes, decoded in the terminal's own character set: a byte that
  // begins no valid form is no character the game knows, and gets the
  // bell; nothing typed after it is lost.
  for (const std::uint8_t byte : bytes) {
    decoded_.clear();
    typedText_.feed(byte, decoded_);
    hold(decoded_);
  }
  decodeHeld(false, events);
}

void KeyDecoder::decode(std::span<const std::uint8_t> bytes,
                        Nanos now,
                        std::vector<TerminalEvent>& events) {
  decode(bytes, events);
  if (holding()) {
    heldSince_ = now;
  }
}

bool KeyDecoder::expire(Nanos now, std::vector<TerminalEvent>& events) {
  if (!holding() || now < deadline()) {
    return false;
  }
  finish(events);
  return true;
}

void KeyDecoder::finish(std::vector<TerminalEvent>& events) {
  decoded_.clear();
  typedText_.finish(decoded_);
  hold(decoded_);
  decodeHeld(true, events);
}

void KeyDecoder::hold(std::span<const TypedTextDecoder::Output> characters) {
  for (const TypedTextDecoder::Output& output : characters) {
    held_.push_back(output.malformed ? kReplacementCharacter
                                     : output.character);
  }
}

void KeyDecoder::decodeHeld(bool final, std::vector<TerminalEvent>& events) {
  std::size_t at = 0;
  while (at < held_.size()) {
    if (held_[at] != kEscape) {
      events.push_back(characterEvent(held_[at]));
      ++at;
      continue;
    }
    const Escape escape = escapeAt(at, final);
    if (escape.length == 0) {
      break;
    }
    events.push_back(escape.event);
    at += escape.length;
  }
  held_.erase(0, at);
}

KeyDecoder::Escape KeyDecoder::escapeAt(std::size_t at, bool final) const {
  // A sequence ends within its longest, or is none: an Esc with a flood
  // behind it is the Esc key, however the flood was cut into reads.
  const std::u32string_view whole = std::u32string_view(held_).substr(at);
  const bool flood = whole.size() > kLongestHeld;
  const std::u32string_view rest = whole.substr(0, kLongestHeld + 1);
  final = final || flood;
  std::size_t longest = 0;
  Key key{};
  bool more = false;  // a longer sequence may still be coming
  for (const auto& [sequence, sequenceKey] : sequences_) {
    if (rest.starts_with(sequence) && sequence.size() > longest) {
      longest = sequence.size();
      key = sequenceKey;
    } else if (sequence.size() > rest.size() && sequence.starts_with(rest)) {
      more = true;
    }
  }
  if (more && !final) {
    return {};
  }
  if (longest > 0) {
    return Escape{longest, TerminalEvent{TerminalEvent::Type::Key, key}};
  }
  const Escape escapeKey{1, keyEvent(KeyCode::Escape)};
  if (rest.size() == 1) {
    return final ? escapeKey : Escape{};
  }
  if (rest[1] == U'[') {
    return controlSequenceAt(rest, final, flood);
  }
  if (rest[1] == U'O') {
    if (const std::optional<Escape> shifted = singleShiftAt(rest, final)) {
      return *shifted;
    }
  }
  return escapeKey;
}

KeyDecoder::Escape KeyDecoder::controlSequenceAt(std::u32string_view rest,
                                                 bool final,
                                                 bool flood) {
  // A control sequence: parameter and intermediate bytes up to its final
  // byte. One cut off where the line went quiet is swallowed too.
  const Escape escapeKey{1, keyEvent(KeyCode::Escape)};
  std::size_t end = 2;
  while (end < rest.size() && inRange(rest[end], 0x20, 0x3F)) {
    ++end;
  }
  if (end == rest.size()) {
    if (flood) {
      return escapeKey;
    }
    return final ? Escape{end, keyEvent(KeyCode::NoCharacter)} : Escape{};
  }
  if (inRange(rest[end], 0x40, 0x7E)) {
    return Escape{end + 1, keyEvent(KeyCode::NoCharacter)};
  }
  return escapeKey;
}

std::optional<KeyDecoder::Escape> KeyDecoder::singleShiftAt(
    std::u32string_view rest,
    bool final) {
  // Esc O and a letter alone is a key of the terminal's entry when it is
  // one; with modifier digits before the letter it is a key the entry does
  // not name.
  const std::size_t digits = 2;
  std::size_t end = digits;
  while (end < rest.size() && inRange(rest[end], U'0', U'9')) {
    ++end;
  }
  if (end == rest.size() && !final) {
    return Escape{};
  }
  if (end > digits && end < rest.size() && isLetter(rest[end])) {
    return Escape{end + 1, keyEvent(KeyCode::NoCharacter)};
  }
  return std::nullopt;
}

TerminalEvent KeyDecoder::characterEvent(char32_t character) const {
  if (const std::optional<Key> key = terminalKeyOf(character)) {
    return keyEvent(key->code);
  }
  switch (character) {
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
