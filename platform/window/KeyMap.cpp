#include "platform/window/KeyMap.h"

#include <optional>

namespace orvak {

namespace {

constexpr KeyDownMeaning deliver(KeyCode code) {
  return KeyDownMeaning{KeyDownAction::Deliver, Key::of(code)};
}
constexpr KeyDownMeaning deliverByte(int byte) {
  return KeyDownMeaning{KeyDownAction::Deliver,
                        Key::typed(static_cast<std::uint8_t>(byte))};
}
constexpr KeyDownMeaning only(KeyDownAction action) {
  return KeyDownMeaning{action, Key{}};
}

// The control bytes the PC types for Ctrl with the three bracket keys.
constexpr int kCtrlLeftBracket = 27;
constexpr int kCtrlBackslash = 28;
constexpr int kCtrlRightBracket = 29;
// Ctrl+Backspace types DEL.
constexpr int kCtrlBackspace = 127;

bool isModifierOrLock(SDL_Keycode key) {
  switch (key) {
    case SDLK_LCTRL:
    case SDLK_RCTRL:
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
    case SDLK_LALT:
    case SDLK_RALT:
    case SDLK_LGUI:
    case SDLK_RGUI:
    case SDLK_MODE:
    case SDLK_CAPSLOCK:
      return true;
    default:
      return false;
  }
}

bool isFunctionKey(SDL_Keycode key) {
  return key >= SDLK_F1 && key <= SDLK_F12;
}

bool isExtraFunctionKey(SDL_Keycode key) {
  return key >= SDLK_F13 && key <= SDLK_F24;
}

bool isCharacter(SDL_Keycode key) {
  return (key & SDLK_SCANCODE_MASK) == 0 && key >= SDLK_SPACE &&
         key != SDLK_DELETE;
}

// The keypad's digit keys and point, as editing keys (Num Lock off).
std::optional<KeyDownMeaning> keypadEditing(SDL_Keycode key, bool ctrl) {
  switch (key) {
    case SDLK_KP_0:
      return deliver(KeyCode::Insert);
    case SDLK_KP_PERIOD:
      return deliver(KeyCode::Delete);
    case SDLK_KP_1:
      return deliver(ctrl ? KeyCode::CtrlEnd : KeyCode::End);
    case SDLK_KP_2:
      return deliver(KeyCode::Down);
    case SDLK_KP_3:  // Page Down
    case SDLK_KP_9:  // Page Up
      return deliver(KeyCode::NoCharacter);
    case SDLK_KP_4:
      return deliver(ctrl ? KeyCode::CtrlLeft : KeyCode::Left);
    case SDLK_KP_5:  // the middle key has no meaning of its own
      return only(KeyDownAction::Ignore);
    case SDLK_KP_6:
      return deliver(ctrl ? KeyCode::CtrlRight : KeyCode::Right);
    case SDLK_KP_7:
      return deliver(ctrl ? KeyCode::NoCharacter : KeyCode::Home);
    case SDLK_KP_8:
      return deliver(KeyCode::Up);
    default:
      return std::nullopt;
  }
}

// The grey editing keys, which mean the same with or without Shift.
std::optional<KeyDownMeaning> editingKey(SDL_Keycode key, bool ctrl) {
  switch (key) {
    case SDLK_BACKSPACE:
      return ctrl ? deliverByte(kCtrlBackspace) : deliver(KeyCode::Backspace);
    case SDLK_DELETE:
      return deliver(ctrl ? KeyCode::NoCharacter : KeyCode::Delete);
    case SDLK_INSERT:
      return deliver(ctrl ? KeyCode::NoCharacter : KeyCode::Insert);
    case SDLK_HOME:
      return deliver(ctrl ? KeyCode::NoCharacter : KeyCode::Home);
    case SDLK_END:
      return deliver(ctrl ? KeyCode::CtrlEnd : KeyCode::End);
    case SDLK_LEFT:
      return deliver(ctrl ? KeyCode::CtrlLeft : KeyCode::Left);
    case SDLK_RIGHT:
      return deliver(ctrl ? KeyCode::CtrlRight : KeyCode::Right);
    case SDLK_UP:
      return deliver(ctrl ? KeyCode::NoCharacter : KeyCode::Up);
    case SDLK_DOWN:
      return deliver(ctrl ? KeyCode::NoCharacter : KeyCode::Down);
    case SDLK_PAGEUP:
    case SDLK_PAGEDOWN:
      return deliver(KeyCode::NoCharacter);
    case SDLK_ESCAPE:
      return deliver(KeyCode::Escape);
    default:
      return std::nullopt;
  }
}

}  // namespace

KeyDownMeaning keyDownMeaning(SDL_Keycode key, std::uint16_t modifiers) {
  const bool ctrl = (modifiers & KMOD_CTRL) != 0;
  const bool shift = (modifiers & KMOD_SHIFT) != 0;
  // Right Alt is AltGr on many layouts, where it types characters; only
  // the left one is taken as the PC's Alt.
  const bool alt = (modifiers & KMOD_LALT) != 0;

  if (isModifierOrLock(key)) {
    return only(KeyDownAction::Ignore);
  }
  switch (key) {
    case SDLK_PAUSE:
    case SDLK_CANCEL:  // what some layouts report for Ctrl+Pause
      return deliver(ctrl ? KeyCode::Break : KeyCode::Pause);
    case SDLK_SCROLLLOCK:
      return ctrl ? deliver(KeyCode::Break) : only(KeyDownAction::Ignore);
    case SDLK_NUMLOCKCLEAR:
      return ctrl ? deliver(KeyCode::Pause) : only(KeyDownAction::Ignore);
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER:
      if (alt) {
        return only(KeyDownAction::ToggleFullscreen);
      }
      return deliver(ctrl ? KeyCode::CtrlEnter : KeyCode::Enter);
    default:
      break;
  }
  if (isFunctionKey(key)) {
    if (ctrl && !alt && !shift && key == SDLK_F5) {
      return only(KeyDownAction::Screenshot);
    }
    if (ctrl && !alt && !shift && key == SDLK_F6) {
      return only(KeyDownAction::ToggleMute);
    }
    return deliver(ctrl || alt || shift ? KeyCode::NoCharacter
                                        : KeyCode::FunctionKey);
  }
  if (isExtraFunctionKey(key)) {
    return deliver(KeyCode::NoCharacter);
  }
  if (ctrl && alt) {
    return only(KeyDownAction::Ignore);
  }
  if (alt) {
    return deliver(KeyCode::NoCharacter);
  }

  const bool numeric = ((modifiers & KMOD_NUM) != 0) != shift;
  if (!numeric) {
    if (const auto keypad = keypadEditing(key, ctrl)) {
      return *keypad;
    }
  }
  if (const auto editing = editingKey(key, ctrl)) {
    return *editing;
  }
  if (key == SDLK_TAB) {
    return deliver(ctrl || shift ? KeyCode::NoCharacter : KeyCode::Tab);
  }
  if (ctrl) {
    if (key >= SDLK_a && key <= SDLK_z) {
      return deliverByte(key - SDLK_a + 1);
    }
    switch (key) {
      case SDLK_LEFTBRACKET:
        return deliverByte(kCtrlLeftBracket);
      case SDLK_BACKSLASH:
        return deliverByte(kCtrlBackslash);
      case SDLK_RIGHTBRACKET:
        return deliverByte(kCtrlRightBracket);
      default:
        // The PC stores no key at all for Ctrl with the other characters.
        return only(KeyDownAction::Ignore);
    }
  }
  if (isCharacter(key) || (key >= SDLK_KP_DIVIDE && key <= SDLK_KP_PERIOD)) {
    return only(KeyDownAction::AwaitText);
  }
  if (key == SDLK_APPLICATION || key == SDLK_MENU) {
    return deliver(KeyCode::NoCharacter);
  }
  return only(KeyDownAction::Ignore);
}

}  // namespace orvak
