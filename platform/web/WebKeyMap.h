#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/PcKeyboard.h"
#include "platform/text/Cp437Text.h"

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

// The PC's keyboard rules (pcKeyMeaning) on a browser's key events.
// Characters, which the browser gives with the press, come back typed in
// code page 437 (or as the bell); Ctrl+Alt types what AltGr makes of the
// key, if anything. Every press is the browser's to forget: none scrolls
// the page or leaves it.
class WebKeyMap {
 public:
  PcKeyMeaning meaning(const WebKeyEvent& event) const;

 private:
  PcKeyMeaning typed(std::string_view character) const;

  Cp437Text text_;
};

}  // namespace orvak
