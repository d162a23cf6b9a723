#include "platform/core/PcKeyboard.h"

#include <optional>

namespace orvak {

namespace {

constexpr PcKeyMeaning deliver(KeyCode code) {
  return PcKeyMeaning{PcKeyAction::Deliver, Key::of(code)};
}
// Takes an int so that callers can pass arithmetic uncast; the cast keeps the low eight bits, and
// the callers here stay within 1 to 127 as long as letters are 'a' to 'z'.
constexpr PcKeyMeaning deliverByte(int byte) {
  return PcKeyMeaning{PcKeyAction::Deliver,
                      Key::typed(static_cast<std::uint8_t>(byte))};
}
constexpr PcKeyMeaning only(PcKeyAction action) {
  return PcKeyMeaning{action, Key{}};
}

// The control bytes the PC types for Ctrl with the three bracket keys.
constexpr int kCtrlLeftBracket = 27;
constexpr int kCtrlBackslash = 28;
constexpr int kCtrlRightBracket = 29;
// Ctrl+Backspace types DEL.
constexpr int kCtrlBackspace = 127;
constexpr int kLastPlainFunctionKey = 12;
constexpr int kScreenshotFunctionKey = 5;
constexpr int kMuteFunctionKey = 6;

// The keypad's digit keys and point, as editing keys (Num Lock off).
PcKeyMeaning keypadEditing(int digit, bool ctrl) {
  // Ctrl matters only for 1, 4, 6 and 7, unlike on the grey keys: Ctrl with keypad 8 is still Up,
  // while Ctrl with the grey Up is NoCharacter.
  switch (digit) {
    case 0:
      return deliver(KeyCode::Insert);
    case 1:
      return deliver(ctrl ? KeyCode::CtrlEnd : KeyCode::End);
    case 2:
      return deliver(KeyCode::Down);
    case 3:  // Page Down
    case 9:  // Page Up
      return deliver(KeyCode::NoCharacter);
    case 4:
      return deliver(ctrl ? KeyCode::CtrlLeft : KeyCode::Left);
    case 5:  // the middle key has no meaning of its own
      return only(PcKeyAction::Ignore);
    case 6:
      return deliver(ctrl ? KeyCode::CtrlRight : KeyCode::Right);
    case 7:
      return deliver(ctrl ? KeyCode::NoCharacter : KeyCode::Home);
    case 8:
      return deliver(KeyCode::Up);
    default:  // the point
      return deliver(KeyCode::Delete);
  }
}

// The grey editing keys, which mean the same with or without Shift.
std::optional<PcKeyMeaning> editingKey(PcKey key, bool ctrl) {
  switch (key) {
    case PcKey::Backspace:
      return ctrl ? deliverByte(kCtrlBackspace) : deliver(KeyCode::Backspace);
    case PcKey::Delete:
      return deliver(ctrl ? KeyCode::NoCharacter : KeyCode::Delete);
    case PcKey::Insert:
      return deliver(ctrl ? KeyCode::NoCharacter : KeyCode::Insert);
    case PcKey::Home:
      return deliver(ctrl ? KeyCode::NoCharacter : KeyCode::Home);
    case PcKey::End:
      return deliver(ctrl ? KeyCode::CtrlEnd : KeyCode::End);
    case PcKey::Left:
      return deliver(ctrl ? KeyCode::CtrlLeft : KeyCode::Left);
    case PcKey::Right:
      return deliver(ctrl ? KeyCode::CtrlRight : KeyCode::Right);
    case PcKey::Up:
      return deliver(ctrl ? KeyCode::NoCharacter : KeyCode::Up);
    case PcKey::Down:
      return deliver(ctrl ? KeyCode::NoCharacter : KeyCode::Down);
    case PcKey::PageUp:
    case PcKey::PageDown:
      return deliver(KeyCode::NoCharacter);
    case PcKey::Escape:
      return deliver(KeyCode::Escape);
    default:
      // Empty means "not an editing key", so the caller goes on to its later rules; Ignore would
      // end the search.
      return std::nullopt;
  }
}

// Ctrl with a key that types: its control byte, or no key at all, as the
// PC stores none for Ctrl with the other characters.
PcKeyMeaning withCtrl(const PcKeyPress& press) {
  switch (press.key) {
    case PcKey::Letter:
      // 'a' gives 1, 'c' gives 3 and 'z' 26. Shift is not looked at, so Ctrl+Shift+C is 3 as well.
      return deliverByte(press.letter - 'a' + 1);
    case PcKey::LeftBracket:
      return deliverByte(kCtrlLeftBracket);
    case PcKey::Backslash:
      return deliverByte(kCtrlBackslash);
    case PcKey::RightBracket:
      return deliverByte(kCtrlRightBracket);
    // Keypad digits in their numeric state end here too.
    default:
      return only(PcKeyAction::Ignore);
  }
}

// A function key: Ctrl alone with the screenshot's or the mute's key is
// the window's own; past the PC's plain ones, or with a modifier, it types
// no character.
PcKeyMeaning functionKey(const PcKeyPress& press) {
  const bool ctrl = press.ctrl;
  const bool shift = press.shift;
  const bool alt = press.alt;
  if (press.functionNumber > kLastPlainFunctionKey) {
    return deliver(KeyCode::NoCharacter);
  }
  if (ctrl && !alt && !shift) {
    if (press.functionNumber == kScreenshotFunctionKey) {
      return only(PcKeyAction::Screenshot);
    }
    if (press.functionNumber == kMuteFunctionKey) {
      return only(PcKeyAction::ToggleMute);
    }
  }
  return deliver(ctrl || alt || shift ? KeyCode::NoCharacter
                                      : KeyCode::FunctionKey);
}

// The keys that mean the same whatever the lock keys say: nothing, Break
// and Pause, Enter and the function keys; nullopt for the others.
std::optional<PcKeyMeaning> commandKey(const PcKeyPress& press) {
  const bool ctrl = press.ctrl;
  switch (press.key) {
    case PcKey::Other:
    case PcKey::Modifier:
      return only(PcKeyAction::Ignore);
    case PcKey::Pause:
      return deliver(ctrl ? KeyCode::Break : KeyCode::Pause);
    case PcKey::ScrollLock:
      return ctrl ? deliver(KeyCode::Break) : only(PcKeyAction::Ignore);
    case PcKey::NumLock:
      return ctrl ? deliver(KeyCode::Pause) : only(PcKeyAction::Ignore);
    case PcKey::Enter:
      if (press.alt) {
        return only(PcKeyAction::ToggleFullscreen);
      }
      return deliver(ctrl ? KeyCode::CtrlEnter : KeyCode::Enter);
    case PcKey::Function:
      return functionKey(press);
    default:
      return std::nullopt;
  }
}

}  // namespace

PcKeyMeaning pcKeyMeaning(const PcKeyPress& press) {
  if (const std::optional<PcKeyMeaning> command = commandKey(press)) {
    return *command;
  }
  const bool ctrl = press.ctrl;
  const bool shift = press.shift;
  const bool alt = press.alt;
  if (ctrl && alt) {
    return only(PcKeyAction::AltGraph);
  }
  if (alt) {
    return deliver(KeyCode::NoCharacter);
  }
  const bool numeric = press.numLock != shift;
  if (press.key == PcKey::Keypad && !numeric) {
    return keypadEditing(press.keypadDigit, ctrl);
  }
  if (const std::optional<PcKeyMeaning> editing = editingKey(press.key, ctrl)) {
    return *editing;
  }
  if (press.key == PcKey::Tab) {
    return deliver(ctrl || shift ? KeyCode::NoCharacter : KeyCode::Tab);
  }
  if (press.key == PcKey::Menu) {
    return ctrl ? only(PcKeyAction::Ignore) : deliver(KeyCode::NoCharacter);
  }
  if (ctrl) {
    return withCtrl(press);
  }
  return only(PcKeyAction::Type);
}

}  // namespace orvak
