/*
 * Runs a table of key presses, each an SDL key code with its modifier bits, through keyDownMeaning
 * and compares the result with the expected PcKeyMeaning. A meaning is an action plus a key, and
 * the key counts as a code and a byte. Small constexpr helpers build the expected values, so that
 * a row reads as press and outcome. The rows are independent of each other, since each call gets
 * its whole modifier state as an argument.
 */
#include "platform/window/KeyMap.h"

#include <gtest/gtest.h>

namespace orvak {
namespace {

constexpr PcKeyMeaning key(KeyCode code) {
  return {PcKeyAction::Deliver, Key::of(code)};
}
// Expects a key that carries a byte instead of a named code, as Ctrl with a letter does.
constexpr PcKeyMeaning byte(int value) {
  return {PcKeyAction::Deliver, Key::typed(static_cast<std::uint8_t>(value))};
}
// For actions that carry no key: the default Key makes the test also demand that none is filled
// in.
constexpr PcKeyMeaning only(PcKeyAction action) {
  return {action, Key{}};
}
// The press itself yields no character, only the note that one is to come as text input. This is
// why "a" and Shift+a have the same meaning here.
constexpr PcKeyMeaning kText = only(PcKeyAction::Type);
constexpr PcKeyMeaning kIgnore = only(PcKeyAction::Ignore);
// Unlike kIgnore this is delivered as a key, one with the code NoCharacter. Swapping the two in a
// row changes whether a key is passed on at all.
constexpr PcKeyMeaning kBell = key(KeyCode::NoCharacter);

TEST(KeyMapTest, KeyPressesMeanWhatThePcKeyboardMakesOfThem) {
  struct Case {
    const char* name;
    SDL_Keycode sym;
    // A mask of KMOD bits, where the left and right keys have separate bits. Ctrl counts from
    // either side, but Alt does not: the right one, AltGr, with q gives text, while the left one
    // with a gives the bell.
    std::uint16_t modifiers;
    PcKeyMeaning meaning;
  };
  // A control byte is the letter's place in the alphabet: A gives 1, K 11 and Z 26, with [
  // following at 27 and ] at 29. On the keypad, Num Lock and Shift cancel out: exactly one of them
  // gives text, both or neither give the editing key, so keypad 4 with both is Left. Num Lock does
  // not affect F12 or the keypad's Enter. The shortcuts need Ctrl without Shift: Ctrl+F6 toggles
  // the sound, but Ctrl+Shift+F6 is the bell.
  const Case kCases[] = {
      // Characters come as text input, with or without Shift or AltGr.
      {"a", SDLK_a, KMOD_NONE, kText},
      {"Shift+a", SDLK_a, KMOD_LSHIFT, kText},
      {"space", SDLK_SPACE, KMOD_NONE, kText},
      {"AltGr+q", SDLK_q, KMOD_RALT, kText},
      {"e acute key", 0xE9, KMOD_NONE, kText},
      {"keypad plus", SDLK_KP_PLUS, KMOD_NONE, kText},
      // Ctrl+letter types its control byte; the editor gives it a meaning.
      {"Ctrl+A", SDLK_a, KMOD_LCTRL, byte(1)},
      {"Ctrl+C", SDLK_c, KMOD_RCTRL, byte(3)},
      {"Ctrl+K", SDLK_k, KMOD_LCTRL, byte(11)},
      {"Ctrl+Shift+Z", SDLK_z, KMOD_LCTRL | KMOD_LSHIFT, byte(26)},
      {"Ctrl+[", SDLK_LEFTBRACKET, KMOD_LCTRL, byte(27)},
      {"Ctrl+]", SDLK_RIGHTBRACKET, KMOD_LCTRL, byte(29)},
      {"Ctrl+1 types nothing", SDLK_1, KMOD_LCTRL, kIgnore},
      {"Ctrl+Backspace is DEL", SDLK_BACKSPACE, KMOD_LCTRL, byte(127)},
      // Alt with a letter has no character: the bell.
      {"Alt+a", SDLK_a, KMOD_LALT, kBell},
      {"Alt+Left", SDLK_LEFT, KMOD_LALT, kBell},
      {"Ctrl+Alt+a", SDLK_a, KMOD_LCTRL | KMOD_LALT, kIgnore},
      // The editing keys.
      {"Enter", SDLK_RETURN, KMOD_NONE, key(KeyCode::Enter)},
      {"keypad Enter", SDLK_KP_ENTER, KMOD_NUM, key(KeyCode::Enter)},
      {"Ctrl+Enter", SDLK_RETURN, KMOD_LCTRL, key(KeyCode::CtrlEnter)},
      {"Alt+Enter", SDLK_RETURN, KMOD_LALT,
       only(PcKeyAction::ToggleFullscreen)},
      {"Backspace", SDLK_BACKSPACE, KMOD_NONE, key(KeyCode::Backspace)},
      {"Delete", SDLK_DELETE, KMOD_NONE, key(KeyCode::Delete)},
      {"Insert", SDLK_INSERT, KMOD_NONE, key(KeyCode::Insert)},
      {"Home", SDLK_HOME, KMOD_NONE, key(KeyCode::Home)},
      {"End", SDLK_END, KMOD_NONE, key(KeyCode::End)},
      {"Shift+End", SDLK_END, KMOD_LSHIFT, key(KeyCode::End)},
      {"Ctrl+End", SDLK_END, KMOD_LCTRL, key(KeyCode::CtrlEnd)},
      {"Left", SDLK_LEFT, KMOD_NONE, key(KeyCode::Left)},
      {"Ctrl+Left", SDLK_LEFT, KMOD_LCTRL, key(KeyCode::CtrlLeft)},
      {"Ctrl+Right", SDLK_RIGHT, KMOD_RCTRL, key(KeyCode::CtrlRight)},
      {"Up", SDLK_UP, KMOD_NONE, key(KeyCode::Up)},
      {"Down", SDLK_DOWN, KMOD_NONE, key(KeyCode::Down)},
      {"Esc", SDLK_ESCAPE, KMOD_NONE, key(KeyCode::Escape)},
      {"Tab", SDLK_TAB, KMOD_NONE, key(KeyCode::Tab)},
      {"Shift+Tab", SDLK_TAB, KMOD_LSHIFT, kBell},
      {"Page Up", SDLK_PAGEUP, KMOD_NONE, kBell},
      {"Ctrl+Home", SDLK_HOME, KMOD_LCTRL, kBell},
      // Function keys.
      {"F1", SDLK_F1, KMOD_NONE, key(KeyCode::FunctionKey)},
      {"F12", SDLK_F12, KMOD_NUM, key(KeyCode::FunctionKey)},
      {"Shift+F3", SDLK_F3, KMOD_LSHIFT, kBell},
      {"F13", SDLK_F13, KMOD_NONE, kBell},
      {"Ctrl+F5", SDLK_F5, KMOD_LCTRL, only(PcKeyAction::Screenshot)},
      {"Ctrl+F6", SDLK_F6, KMOD_LCTRL, only(PcKeyAction::ToggleMute)},
      {"Ctrl+Shift+F6", SDLK_F6, KMOD_LCTRL | KMOD_LSHIFT, kBell},
      {"Ctrl+F7", SDLK_F7, KMOD_RCTRL, kBell},
      // Break and Pause.
      {"Pause", SDLK_PAUSE, KMOD_NONE, key(KeyCode::Pause)},
      {"Ctrl+Pause", SDLK_PAUSE, KMOD_LCTRL, key(KeyCode::Break)},
      {"Ctrl+Break as Cancel", SDLK_CANCEL, KMOD_RCTRL, key(KeyCode::Break)},
      {"Ctrl+Scroll Lock", SDLK_SCROLLLOCK, KMOD_LCTRL, key(KeyCode::Break)},
      {"Scroll Lock", SDLK_SCROLLLOCK, KMOD_NONE, kIgnore},
      {"Ctrl+Num Lock", SDLK_NUMLOCKCLEAR, KMOD_LCTRL, key(KeyCode::Pause)},
      {"Num Lock", SDLK_NUMLOCKCLEAR, KMOD_NONE, kIgnore},
      // The keypad edits with Num Lock off; Shift turns Num Lock around.
      {"keypad 4", SDLK_KP_4, KMOD_NONE, key(KeyCode::Left)},
      {"keypad 4, Num Lock", SDLK_KP_4, KMOD_NUM, kText},
      {"Shift+keypad 4, Num Lock", SDLK_KP_4, KMOD_NUM | KMOD_LSHIFT,
       key(KeyCode::Left)},
      {"Shift+keypad 4", SDLK_KP_4, KMOD_LSHIFT, kText},
      {"Ctrl+keypad 6", SDLK_KP_6, KMOD_LCTRL, key(KeyCode::CtrlRight)},
      {"keypad 7", SDLK_KP_7, KMOD_NONE, key(KeyCode::Home)},
      {"keypad 1", SDLK_KP_1, KMOD_NONE, key(KeyCode::End)},
      {"Ctrl+keypad 1", SDLK_KP_1, KMOD_LCTRL, key(KeyCode::CtrlEnd)},
      {"keypad 0", SDLK_KP_0, KMOD_NONE, key(KeyCode::Insert)},
      {"keypad point", SDLK_KP_PERIOD, KMOD_NONE, key(KeyCode::Delete)},
      {"keypad 8", SDLK_KP_8, KMOD_NONE, key(KeyCode::Up)},
      {"keypad 9", SDLK_KP_9, KMOD_NONE, kBell},
      {"keypad 5", SDLK_KP_5, KMOD_NONE, kIgnore},
      // Keys the game never sees.
      {"Shift alone", SDLK_LSHIFT, KMOD_LSHIFT, kIgnore},
      {"Ctrl alone", SDLK_RCTRL, KMOD_RCTRL, kIgnore},
      {"Caps Lock", SDLK_CAPSLOCK, KMOD_NONE, kIgnore},
      {"Print Screen", SDLK_PRINTSCREEN, KMOD_NONE, kIgnore},
      {"volume", SDLK_VOLUMEUP, KMOD_NONE, kIgnore},
      {"menu key", SDLK_APPLICATION, KMOD_NONE, kBell},
  };
  for (const Case& c : kCases) {
    // Adds the row's name to a failure, since the comparisons below show only values.
    SCOPED_TRACE(c.name);
    const PcKeyMeaning meaning = keyDownMeaning(c.sym, c.modifiers);
    // These checks do not stop the test, so one run reports each wrong field in each row.
    EXPECT_EQ(meaning.action, c.meaning.action);
    EXPECT_EQ(meaning.key.code, c.meaning.key.code);
    EXPECT_EQ(meaning.key.byte, c.meaning.key.byte);
  }
}

}  // namespace
}  // namespace orvak
