/*
 * Turns a browser's key press into the meaning the PC's keyboard rules give it. pressOf first
 * sorts the press into one of the PC's keys, with its number or letter; meaning() then adds the
 * modifiers and asks pcKeyMeaning what the press does. When the answer is a character, typed()
 * makes the key from the browser's own text, because no separate text event follows here. The
 * tests in pressOf run in order and the first match decides, so moving one can change what a key
 * means.
 */
#include "platform/web/WebKeyMap.h"

#include <optional>
#include <string>
#include <vector>

namespace orvak {

namespace {

constexpr int kLastFunctionKey = 24;

// substr stops at the end of a shorter text, which then compares unequal.
bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// F1 .. F24 by their number, 0 for any other key.
int functionKeyNumber(std::string_view code) {
  // "F24" gives 2 * 10 + 4 = 24, while "F25" and "F0" fail the range check at the end and give 0.
  if (code.size() < 2 || code.size() > 3 || code[0] != 'F') {
    return 0;
  }
  int number = 0;
  for (const char digit : code.substr(1)) {
    if (digit < '0' || digit > '9') {
      return 0;
    }
    number = number * 10 + (digit - '0');
  }
  return number >= 1 && number <= kLastFunctionKey ? number : 0;
}

bool isModifierOrLock(std::string_view code) {
  return startsWith(code, "Control") || startsWith(code, "Shift") ||
         startsWith(code, "Alt") || startsWith(code, "Meta") ||
         startsWith(code, "OS") || code == "CapsLock" || code == "Fn";
}

// One character: one UTF-8 sequence of one to four bytes. The browser's
// names for keys without a character ("Dead", "Unidentified", "Process")
// are longer words.
bool isOneCharacter(std::string_view key) {
  if (key.empty()) {
    return false;
  }
  const auto lead = static_cast<unsigned char>(key[0]);
  // The lead byte tells the length: 0xC3 promises two bytes, so a two-byte "é" passes, while
  // "Dead" starts with an ASCII byte, promises one and has four. Continuation bytes are not
  // checked.
  const std::size_t length = lead < 0x80   ? 1
                             : lead < 0xE0 ? 2
                             : lead < 0xF0 ? 3
                                           : 4;
  return key.size() == length;
}

// The letter a press is on, as the layout labels it, or on a layout that
// gives no Latin letter, by the key's place on the keyboard.
std::optional<char> letterOf(const WebKeyEvent& event) {
  // The label comes before the place: where the key with code "KeyQ" types "a", the letter is a.
  if (event.key.size() == 1) {
    const char c = event.key[0];
    if (c >= 'a' && c <= 'z') {
      return c;
    }
    if (c >= 'A' && c <= 'Z') {
      return static_cast<char>(c - 'A' + 'a');
    }
  }
  // A Cyrillic letter takes two bytes and so skips the test above; with code "KeyA" it counts as
  // a.
  if (event.code.size() == 4 && startsWith(event.code, "Key")) {
    return static_cast<char>(event.code[3] - 'A' + 'a');
  }
  return std::nullopt;
}

// Which of the PC's keys the browser's key is.
PcKeyPress pressOf(const WebKeyEvent& event) {
  struct Named {
    std::string_view code;
    PcKey key;
  };
  // NumpadDecimal is a keypad key without a digit, so keypadDigit keeps its default.
  static constexpr Named kNamed[] = {
      {"ScrollLock", PcKey::ScrollLock},
      {"NumLock", PcKey::NumLock},
      {"Enter", PcKey::Enter},
      {"NumpadEnter", PcKey::Enter},
      {"NumpadDecimal", PcKey::Keypad},
      {"Backspace", PcKey::Backspace},
      {"Delete", PcKey::Delete},
      {"Insert", PcKey::Insert},
      {"Home", PcKey::Home},
      {"End", PcKey::End},
      {"ArrowLeft", PcKey::Left},
      {"ArrowRight", PcKey::Right},
      {"ArrowUp", PcKey::Up},
      {"ArrowDown", PcKey::Down},
      {"PageUp", PcKey::PageUp},
      {"PageDown", PcKey::PageDown},
      {"Escape", PcKey::Escape},
      {"Tab", PcKey::Tab},
      {"ContextMenu", PcKey::Menu},
  };
  const std::string_view code = event.code;
  PcKeyPress press;
  // With Meta held every key ends here, so Meta+A does not become the letter a.
  if (isModifierOrLock(code) || event.meta) {
    press.key = PcKey::Modifier;
    return press;
  }
  if (code == "Pause" || event.key == "Pause" || event.key == "Cancel") {
    press.key = PcKey::Pause;
    return press;
  }
  if (const int number = functionKeyNumber(code); number != 0) {
    press.key = PcKey::Function;
    press.functionNumber = number;
    return press;
  }
  // Seven characters are "Numpad" and one digit: "Numpad4" gives 4. Longer names such as
  // "NumpadEnter" go on to the table.
  if (code.size() == 7 && startsWith(code, "Numpad") && code[6] >= '0' &&
      code[6] <= '9') {
    press.key = PcKey::Keypad;
    press.keypadDigit = code[6] - '0';
    return press;
  }
  for (const Named& named : kNamed) {
    if (named.code == code) {
      press.key = named.key;
      return press;
    }
  }
  // Either the label or the place is enough, and both are tried before letterOf, so a letter typed
  // at BracketLeft still counts as the bracket key.
  if (event.key == "[" || code == "BracketLeft") {
    press.key = PcKey::LeftBracket;
  } else if (event.key == "\\" || code == "Backslash") {
    press.key = PcKey::Backslash;
  } else if (event.key == "]" || code == "BracketRight") {
    press.key = PcKey::RightBracket;
  } else if (const std::optional<char> letter = letterOf(event)) {
    press.key = PcKey::Letter;
    press.letter = *letter;
  } else if (isOneCharacter(event.key)) {
    press.key = PcKey::Character;
  }
  // A press that matched nothing, such as a dead key at an unlisted place, goes back with the
  // default key.
  return press;
}

}  // namespace

PcKeyMeaning WebKeyMap::typed(std::string_view character) const {
  // One character gives one key: its byte, or the bell.
  if (!isOneCharacter(character)) {
    // Without this stop a word such as "Dead" would be converted too, and front() below would
    // deliver its first key.
    return PcKeyMeaning{PcKeyAction::Ignore, Key{}};
  }
  const std::vector<Key> keys = text_.keysOf(character);
  return keys.empty() ? PcKeyMeaning{PcKeyAction::Ignore, Key{}}
                      : PcKeyMeaning{PcKeyAction::Deliver, keys.front()};
}

PcKeyMeaning WebKeyMap::meaning(const WebKeyEvent& event) const {
  // pressOf leaves the modifiers unset; they must be filled in before pcKeyMeaning applies its
  // rules.
  PcKeyPress press = pressOf(event);
  press.ctrl = event.ctrl;
  press.shift = event.shift;
  press.alt = event.alt;
  press.numLock = event.numLock;
  const PcKeyMeaning meaning = pcKeyMeaning(press);
  // event.key already holds what the layout made of the press, AltGr included, so both cases are
  // typed from it.
  if (meaning.action == PcKeyAction::Type ||
      meaning.action == PcKeyAction::AltGraph) {
    return typed(event.key);
  }
  return meaning;
}

}  // namespace orvak
