#pragma once

#include <SDL_keycode.h>

#include <cstdint>

#include "platform/core/Key.h"

namespace orvak {

// What a key press reported by the window means for the game.
enum class KeyDownAction : std::uint8_t {
  Deliver,           // the key below goes to the game (and any text the
                     // same press also produces is dropped: Alt+A is no A)
  AwaitText,         // a character: it arrives as text input, mapped then
  Ignore,            // modifiers, locks, keys the game never sees
  Screenshot,        // Ctrl+F5: a picture of the page, not a key
  ToggleMute,        // Ctrl+F6: the sound off or on again, not a key
  ToggleFullscreen,  // Alt+Enter
};

struct KeyDownMeaning {
  KeyDownAction action = KeyDownAction::Ignore;
  Key key{};
  friend constexpr bool operator==(const KeyDownMeaning&,
                                   const KeyDownMeaning&) = default;
};

// The meaning of a key press with the modifiers held (SDL's KMOD_ bits).
// The PC's keyboard rules: Ctrl+letter types its control byte, Ctrl+Break
// (Ctrl+Pause, or Ctrl+Scroll Lock on keyboards without Pause) breaks,
// Pause and Ctrl+Num Lock pause, F1-F12 alone are ignored, the numeric
// keypad edits while Num Lock is off (Shift turns it around), and keys
// with no character give the bell.
KeyDownMeaning keyDownMeaning(SDL_Keycode key, std::uint16_t modifiers);

}  // namespace orvak
