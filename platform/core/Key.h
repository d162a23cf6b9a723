#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <optional>

namespace orvak {

// One key press as the devices deliver it. Keys that type a byte (printable
// characters and Ctrl+letter control bytes such as Ctrl+K = 11) arrive as
// KeyCode::Byte; the line editor gives the control bytes their meaning.
enum class KeyCode : std::uint8_t {
  Byte,
  Enter,
  Backspace,
  Delete,
  Left,
  Right,
  Home,
  End,
  CtrlLeft,
  CtrlRight,
  CtrlEnd,
  Escape,
  Tab,
  Insert,
  CtrlEnter,    // line feed: ignored by the editor
  FunctionKey,  // F1-F12 on their own: ignored
  Up,
  Down,
  NoCharacter,  // Alt+letter, Page Up/Down, Shift+Tab, shifted F-keys: bell
  Break,        // Ctrl+Break: acts at once, never typed ahead
  Pause,        // Pause (Ctrl+Num Lock): acts at once
};

struct Key {
  KeyCode code = KeyCode::Byte;
  std::uint8_t byte = 0;  // only for KeyCode::Byte

  static constexpr Key of(KeyCode code) { return Key{code, 0}; }
  static constexpr Key typed(std::uint8_t byte) {
    return Key{KeyCode::Byte, byte};
  }
  friend constexpr bool operator==(const Key&, const Key&) = default;
};

// Break and Pause act at once wherever the game is, never typed ahead: a
// device reports them as it reports any key, and the session that plays
// the run acts on them (Session::take).
constexpr bool actsAtOnce(Key key) {
  return key.code == KeyCode::Break || key.code == KeyCode::Pause;
}

// The key to hand over from `keys` while the game may take no key but
// Break (the keyboard buffer full, the terminal too small to show the
// page): Break, with the keys typed before it dropped, since it throws
// them away anyway; nullopt while none was typed.
inline std::optional<Key> takeBreakAhead(std::deque<Key>& keys) {
  const auto breakKey =
      std::find(keys.begin(), keys.end(), Key::of(KeyCode::Break));
  if (breakKey == keys.end()) {
    return std::nullopt;
  }
  keys.erase(keys.begin(), breakKey + 1);
  return Key::of(KeyCode::Break);
}

}  // namespace orvak
