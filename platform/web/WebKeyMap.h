#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/Key.h"
#include "platform/window/Cp437Text.h"

namespace orvak {

// A key press as the browser reports it: the physical key
// (KeyboardEvent.code, "KeyA", "Numpad4", "Pause"), what the layout makes
// of it (KeyboardEvent.key, "a", "ArrowLeft", "Dead"), and the modifiers.
struct WebKeyEvent {
  std::string_view code;
  std::string_view key;
  bool ctrl = false;
  bool shift = false;
  bool alt = false;  // Alt itself, not AltGr
  bool meta = false;
  bool numLock = false;
};

enum class WebKeyAction : std::uint8_t {
  Deliver,           // the key below goes to the game
  Ignore,            // modifiers, locks, keys the game never sees
  Screenshot,        // Ctrl+F5: a picture of the page, not a key
  ToggleFullscreen,  // Alt+Enter
};

struct WebKeyMeaning {
  WebKeyAction action = WebKeyAction::Ignore;
  Key key{};
  friend constexpr bool operator==(const WebKeyMeaning&,
                                   const WebKeyMeaning&) = default;
};

// The PC's keyboard rules on a browser's key events, as the window edition
// has them: Ctrl+letter types its control byte, Ctrl+Break (Ctrl+Pause, or
// Ctrl+Scroll Lock) breaks, Pause and Ctrl+Num Lock pause, F1-F12 alone are
// ignored, the numeric keypad edits while Num Lock is off (Shift turns it
// around), characters are typed in code page 437, and keys with no
// character give the bell. Every press is the browser's to forget: none
// scrolls the page or leaves it.
class WebKeyMap {
 public:
  WebKeyMeaning meaning(const WebKeyEvent& event) const;

 private:
  WebKeyMeaning typed(std::string_view character) const;

  Cp437Text text_;
};

}  // namespace orvak
