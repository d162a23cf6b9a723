#include "platform/web/WebKeyMap.h"

#include <optional>
#include <string>
#include <vector>

namespace orvak {

namespace {

constexpr WebKeyMeaning deliver(KeyCode code) {
  return WebKeyMeaning{WebKeyAction::Deliver, Key::of(code)};
}
constexpr WebKeyMeaning deliverByte(int byte) {
  return WebKeyMeaning{WebKeyAction::Deliver,
                       Key::typed(static_cast<std::uint8_t>(byte))};
}
constexpr WebKeyMeaning only(WebKeyAction action) {
  return WebKeyMeaning{action, Key{}};
}

// The control bytes the PC types for Ctrl with the three bracket keys.
constexpr int kCtrlLeftBracket = 27;
constexpr int kCtrlBackslash = 28;
constexpr int kCtrlRightBracket = 29;
// Ctrl+Backspace types DEL.
constexpr int kCtrlBackspace = 127;
constexpr int kLastFunctionKey = 24;
constexpr int kLastPlainFunctionKey = 12;
constexpr int kScreenshotFunctionKey = 5;

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// F1 .. F24 by their number, 0 for any other key.
int functionKeyNumber(std::string_view code) {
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

// The keypad's digit keys and point, as editing keys (Num Lock off).
std::optional<WebKeyMeaning> keypadEditing(std::string_view code, bool ctrl) {
  struct Entry {
    std::string_view code;
    WebKeyMeaning plain;
    WebKeyMeaning withCtrl;
  };
  static constexpr Entry kKeypad[] = {
      {"Numpad0", deliver(KeyCode::Insert), deliver(KeyCode::Insert)},
      {"NumpadDecimal", deliver(KeyCode::Delete), deliver(KeyCode::Delete)},
      {"Numpad1", deliver(KeyCode::End), deliver(KeyCode::CtrlEnd)},
      {"Numpad2", deliver(KeyCode::Down), deliver(KeyCode::Down)},
      // Page Down and Page Up.
      {"Numpad3", deliver(KeyCode::NoCharacter), deliver(KeyCode::NoCharacter)},
      {"Numpad9", deliver(KeyCode::NoCharacter), deliver(KeyCode::NoCharacter)},
      {"Numpad4", deliver(KeyCode::Left), deliver(KeyCode::CtrlLeft)},
      // The middle key has no meaning of its own.
      {"Numpad5", only(WebKeyAction::Ignore), only(WebKeyAction::Ignore)},
      {"Numpad6", deliver(KeyCode::Right), deliver(KeyCode::CtrlRight)},
      {"Numpad7", deliver(KeyCode::Home), deliver(KeyCode::NoCharacter)},
      {"Numpad8", deliver(KeyCode::Up), deliver(KeyCode::Up)},
  };
  for (const Entry& entry : kKeypad) {
    if (entry.code == code) {
      return ctrl ? entry.withCtrl : entry.plain;
    }
  }
  return std::nullopt;
}

// The grey editing keys, which mean the same with or without Shift.
std::optional<WebKeyMeaning> editingKey(std::string_view code, bool ctrl) {
  struct Entry {
    std::string_view code;
    WebKeyMeaning plain;
    WebKeyMeaning withCtrl;
  };
  static constexpr Entry kEditing[] = {
      {"Backspace", deliver(KeyCode::Backspace), deliverByte(kCtrlBackspace)},
      {"Delete", deliver(KeyCode::Delete), deliver(KeyCode::NoCharacter)},
      {"Insert", deliver(KeyCode::Insert), deliver(KeyCode::NoCharacter)},
      {"Home", deliver(KeyCode::Home), deliver(KeyCode::NoCharacter)},
      {"End", deliver(KeyCode::End), deliver(KeyCode::CtrlEnd)},
      {"ArrowLeft", deliver(KeyCode::Left), deliver(KeyCode::CtrlLeft)},
      {"ArrowRight", deliver(KeyCode::Right), deliver(KeyCode::CtrlRight)},
      {"ArrowUp", deliver(KeyCode::Up), deliver(KeyCode::NoCharacter)},
      {"ArrowDown", deliver(KeyCode::Down), deliver(KeyCode::NoCharacter)},
      {"PageUp", deliver(KeyCode::NoCharacter), deliver(KeyCode::NoCharacter)},
      {"PageDown", deliver(KeyCode::NoCharacter),
       deliver(KeyCode::NoCharacter)},
      {"Escape", deliver(KeyCode::Escape), deliver(KeyCode::Escape)},
  };
  for (const Entry& entry : kEditing) {
    if (entry.code == code) {
      return ctrl ? entry.withCtrl : entry.plain;
    }
  }
  return std::nullopt;
}

// One character: one UTF-8 sequence of one to four bytes. The browser's
// names for keys without a character ("Dead", "Unidentified", "Process")
// are longer words.
bool isOneCharacter(std::string_view key) {
  if (key.empty()) {
    return false;
  }
  const auto lead = static_cast<unsigned char>(key[0]);
  const std::size_t length = lead < 0x80   ? 1
                             : lead < 0xE0 ? 2
                             : lead < 0xF0 ? 3
                                           : 4;
  return key.size() == length;
}

// The letter a Ctrl press is on, as the layout labels it.
std::optional<char> ctrlLetter(const WebKeyEvent& event) {
  if (event.key.size() == 1) {
    const char c = event.key[0];
    if (c >= 'a' && c <= 'z') {
      return c;
    }
    if (c >= 'A' && c <= 'Z') {
      return static_cast<char>(c - 'A' + 'a');
    }
  }
  // A layout that gives no Latin letter: the key's place on the keyboard.
  if (event.code.size() == 4 && startsWith(event.code, "Key")) {
    return static_cast<char>(event.code[3] - 'A' + 'a');
  }
  return std::nullopt;
}

}  // namespace

WebKeyMeaning WebKeyMap::typed(std::string_view character) const {
  // One character gives one key: its byte, or the bell.
  const std::vector<Key> keys = text_.keysOf(character);
  return keys.empty() ? only(WebKeyAction::Ignore)
                      : WebKeyMeaning{WebKeyAction::Deliver, keys.front()};
}

WebKeyMeaning WebKeyMap::meaning(const WebKeyEvent& event) const {
  const std::string_view code = event.code;
  const bool ctrl = event.ctrl;
  const bool shift = event.shift;
  const bool alt = event.alt;

  if (isModifierOrLock(code) || event.meta) {
    return only(WebKeyAction::Ignore);
  }
  if (code == "Pause" || event.key == "Pause" || event.key == "Cancel") {
    return deliver(ctrl ? KeyCode::Break : KeyCode::Pause);
  }
  if (code == "ScrollLock") {
    return ctrl ? deliver(KeyCode::Break) : only(WebKeyAction::Ignore);
  }
  if (code == "NumLock") {
    return ctrl ? deliver(KeyCode::Pause) : only(WebKeyAction::Ignore);
  }
  if (code == "Enter" || code == "NumpadEnter") {
    if (alt) {
      return only(WebKeyAction::ToggleFullscreen);
    }
    return deliver(ctrl ? KeyCode::CtrlEnter : KeyCode::Enter);
  }
  if (const int number = functionKeyNumber(code); number != 0) {
    if (number > kLastPlainFunctionKey) {
      return deliver(KeyCode::NoCharacter);
    }
    if (ctrl && !alt && !shift && number == kScreenshotFunctionKey) {
      return only(WebKeyAction::Screenshot);
    }
    return deliver(ctrl || alt || shift ? KeyCode::NoCharacter
                                        : KeyCode::FunctionKey);
  }
  if (ctrl && alt) {
    // AltGr on some systems: the character it types, if any.
    return isOneCharacter(event.key) ? typed(event.key)
                                     : only(WebKeyAction::Ignore);
  }
  if (alt) {
    return deliver(KeyCode::NoCharacter);
  }

  const bool numeric = event.numLock != shift;
  if (!numeric) {
    if (const auto keypad = keypadEditing(code, ctrl)) {
      return *keypad;
    }
  }
  if (const auto editing = editingKey(code, ctrl)) {
    return *editing;
  }
  if (code == "Tab") {
    return deliver(ctrl || shift ? KeyCode::NoCharacter : KeyCode::Tab);
  }
  if (ctrl) {
    if (event.key == "[" || code == "BracketLeft") {
      return deliverByte(kCtrlLeftBracket);
    }
    if (event.key == "\\" || code == "Backslash") {
      return deliverByte(kCtrlBackslash);
    }
    if (event.key == "]" || code == "BracketRight") {
      return deliverByte(kCtrlRightBracket);
    }
    if (const std::optional<char> letter = ctrlLetter(event)) {
      return deliverByte(*letter - 'a' + 1);
    }
    // The PC stores no key at all for Ctrl with the other characters.
    return only(WebKeyAction::Ignore);
  }
  if (isOneCharacter(event.key)) {
    return typed(event.key);
  }
  if (code == "ContextMenu") {
    return deliver(KeyCode::NoCharacter);
  }
  return only(WebKeyAction::Ignore);
}

}  // namespace orvak
