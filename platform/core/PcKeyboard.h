#pragma once

#include <cstdint>

#include "platform/core/Key.h"

namespace orvak {

// The keys of the PC's keyboard that its rules tell apart, whatever the
// host calls them (SDL's key codes, a browser's KeyboardEvent.code).
enum class PcKey : std::uint8_t {
  Other,     // a key the game never sees
  Modifier,  // Ctrl, Shift, Alt, the system keys, the locks of letters
  Pause,
  ScrollLock,
  NumLock,
  Enter,
  Function,  // F1 .. F24, by `functionNumber`
  Keypad,    // the keypad's digits, by `keypadDigit`, and its point
  Backspace,
  Delete,
  Insert,
  Home,
  End,
  Left,
  Right,
  Up,
  Down,
  PageUp,
  PageDown,
  Escape,
  Tab,
  Letter,  // a to z, by `letter`
  LeftBracket,
  Backslash,
  RightBracket,
  Character,  // any other key that types a character
  Menu,
};

struct PcKeyPress {
  PcKey key = PcKey::Other;
  int functionNumber = 0;  // 1 to 24 for PcKey::Function
  int keypadDigit = -1;    // 0 to 9 for PcKey::Keypad; -1 is its point
  char letter = 0;         // 'a' to 'z' for PcKey::Letter
  bool ctrl = false;
  bool shift = false;
  bool alt = false;  // the left Alt: the right one is AltGr on many layouts
  bool numLock = false;
};

enum class PcKeyAction : std::uint8_t {
  Deliver,           // the key below goes to the game
  Type,              // the character the press types, in the host's words
  AltGraph,          // Ctrl+Alt: AltGr on some systems, typing what it may
  Ignore,            // modifiers, locks, keys the game never sees
  Screenshot,        // Ctrl+F5: a picture of the page, not a key
  ToggleMute,        // Ctrl+F6: the sound off or on again, not a key
  ToggleFullscreen,  // Alt+Enter
};

struct PcKeyMeaning {
  PcKeyAction action = PcKeyAction::Ignore;
  Key key{};
  friend constexpr bool operator==(const PcKeyMeaning&,
                                   const PcKeyMeaning&) = default;
};

// The PC's keyboard rules: Ctrl+letter types its control byte, Ctrl+Break
// (Ctrl+Pause, or Ctrl+Scroll Lock on keyboards without Pause) breaks,
// Pause and Ctrl+Num Lock pause, F1-F12 alone are ignored, the numeric
// keypad edits while Num Lock is off (Shift turns it around), Alt with a
// key and keys with no character give the bell, and the editions' own keys
// (Alt+Enter, Ctrl+F5, Ctrl+F6) are no keys of the game.
PcKeyMeaning pcKeyMeaning(const PcKeyPress& press);

}  // namespace orvak
