/*
 * Turns an SDL key press into the meaning the PC's keyboard rules give it. pressOf sorts the key
 * code into one of the PC's keys, first by ranges of codes and then by single codes, and
 * keyDownMeaning adds the modifier bits and asks pcKeyMeaning. Characters are only recognised
 * here, not converted: WindowDevice takes their text from SDL's text input events.
 */
#include "platform/window/KeyMap.h"

namespace orvak {

namespace {

// These are sorted out first, so that a modifier pressed alone is not looked up as a key of its
// own.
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

// SDL sets the scancode bit in codes of keys that have no character, such as Home. Of the rest,
// Return, Tab, Escape and Backspace lie below the space, and Delete (127) is excluded by name.
bool isCharacter(SDL_Keycode key) {
  return (key & SDLK_SCANCODE_MASK) == 0 && key >= SDLK_SPACE &&
         key != SDLK_DELETE;
}

// Which of the PC's keys SDL's key is, and where it has a number or a
// letter, which one.
PcKeyPress pressOf(SDL_Keycode key) {
  PcKeyPress press;
  if (isModifierOrLock(key)) {
    press.key = PcKey::Modifier;
    return press;
  }
  if (key >= SDLK_F1 && key <= SDLK_F12) {
    press.key = PcKey::Function;
    press.functionNumber = static_cast<int>(key - SDLK_F1) + 1;
    return press;
  }
  // SDL's codes for F13 to F24 do not follow on from F12, so they need a range of their own:
  // SDLK_F14 gives 1 + 13 = 14.
  if (key >= SDLK_F13 && key <= SDLK_F24) {
    press.key = PcKey::Function;
    press.functionNumber = static_cast<int>(key - SDLK_F13) + 13;
    return press;
  }
  // SDL puts the keypad's 0 after its 9, so 0 does not fit this formula and has its own case
  // below.
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) {
    press.key = PcKey::Keypad;
    press.keypadDigit = static_cast<int>(key - SDLK_KP_1) + 1;
    return press;
  }
  // SDL's code is the unshifted letter whether or not Shift is held. This must come before the
  // switch, whose default would take a letter for a plain Character.
  if (key >= SDLK_a && key <= SDLK_z) {
    press.key = PcKey::Letter;
    press.letter = static_cast<char>('a' + (key - SDLK_a));
    return press;
  }
  switch (key) {
    case SDLK_PAUSE:
    case SDLK_CANCEL:  // what some layouts report for Ctrl+Pause
      press.key = PcKey::Pause;
      break;
    case SDLK_SCROLLLOCK:
      press.key = PcKey::ScrollLock;
      break;
    case SDLK_NUMLOCKCLEAR:
      press.key = PcKey::NumLock;
      break;
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER:
      press.key = PcKey::Enter;
      break;
    case SDLK_KP_0:
      press.key = PcKey::Keypad;
      press.keypadDigit = 0;
      break;
    // The period has no digit: keypadDigit keeps its default, which sets it apart from KP_0.
    case SDLK_KP_PERIOD:
      press.key = PcKey::Keypad;
      break;
    case SDLK_BACKSPACE:
      press.key = PcKey::Backspace;
      break;
    case SDLK_DELETE:
      press.key = PcKey::Delete;
      break;
    case SDLK_INSERT:
      press.key = PcKey::Insert;
      break;
    case SDLK_HOME:
      press.key = PcKey::Home;
      break;
    case SDLK_END:
      press.key = PcKey::End;
      break;
    case SDLK_LEFT:
      press.key = PcKey::Left;
      break;
    case SDLK_RIGHT:
      press.key = PcKey::Right;
      break;
    case SDLK_UP:
      press.key = PcKey::Up;
      break;
    case SDLK_DOWN:
      press.key = PcKey::Down;
      break;
    case SDLK_PAGEUP:
      press.key = PcKey::PageUp;
      break;
    case SDLK_PAGEDOWN:
      press.key = PcKey::PageDown;
      break;
    case SDLK_ESCAPE:
      press.key = PcKey::Escape;
      break;
    case SDLK_TAB:
      press.key = PcKey::Tab;
      break;
    case SDLK_LEFTBRACKET:
      press.key = PcKey::LeftBracket;
      break;
    case SDLK_BACKSLASH:
      press.key = PcKey::Backslash;
      break;
    case SDLK_RIGHTBRACKET:
      press.key = PcKey::RightBracket;
      break;
    case SDLK_APPLICATION:
    case SDLK_MENU:
      press.key = PcKey::Menu;
      break;
    default:
      // Keypad codes carry the scancode bit, so isCharacter refuses them and the range is needed.
      // Enter, the digits and the period have been handled above, which leaves divide, multiply,
      // minus and plus.
      if (isCharacter(key) ||
          (key >= SDLK_KP_DIVIDE && key <= SDLK_KP_PERIOD)) {
        press.key = PcKey::Character;
      }
      break;
  }
  return press;
}

}  // namespace

PcKeyMeaning keyDownMeaning(SDL_Keycode key, std::uint16_t modifiers) {
  // pressOf knows only the key; the modifiers must be set before pcKeyMeaning is asked.
  PcKeyPress press = pressOf(key);
  press.ctrl = (modifiers & KMOD_CTRL) != 0;
  press.shift = (modifiers & KMOD_SHIFT) != 0;
  // Right Alt is AltGr on many layouts, where it types characters; only
  // the left one is taken as the PC's Alt.
  press.alt = (modifiers & KMOD_LALT) != 0;
  press.numLock = (modifiers & KMOD_NUM) != 0;
  const PcKeyMeaning meaning = pcKeyMeaning(press);
  // A key code does not tell what the layout types with AltGr, so nothing can be delivered here,
  // and callers never get AltGraph back.
  if (meaning.action == PcKeyAction::AltGraph) {
    return PcKeyMeaning{PcKeyAction::Ignore, Key{}};
  }
  return meaning;
}

}  // namespace orvak
