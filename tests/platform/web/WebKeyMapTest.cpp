#include "platform/web/WebKeyMap.h"

#include <gtest/gtest.h>

namespace orvak {
namespace {

constexpr PcKeyMeaning deliver(KeyCode code) {
  return PcKeyMeaning{PcKeyAction::Deliver, Key::of(code)};
}
constexpr PcKeyMeaning typed(int byte) {
  return PcKeyMeaning{PcKeyAction::Deliver,
                      Key::typed(static_cast<std::uint8_t>(byte))};
}
constexpr PcKeyMeaning only(PcKeyAction action) {
  return PcKeyMeaning{action, Key{}};
}

enum Modifiers : unsigned {
  kNone = 0,
  kCtrl = 1,
  kShift = 2,
  kAlt = 4,
  kMeta = 8,
  kNumLock = 16,
};

struct Case {
  const char* code;
  const char* key;
  unsigned modifiers;
  PcKeyMeaning meaning;
};

// clang-format off
const Case kCases[] = {
    // Characters as the layout types them, in code page 437.
    {"KeyA", "a", kNone, typed('a')},
    {"KeyA", "A", kShift, typed('A')},
    {"Digit3", "#", kShift, typed('#')},
    {"Space", " ", kNone, typed(' ')},
    {"Semicolon", "\xC3\xA9", kNone, typed(0x82)},          // é
    {"KeyE", "\xE2\x82\xAC", kNone, deliver(KeyCode::NoCharacter)},  // €
    {"BracketLeft", "Dead", kNone, only(PcKeyAction::Ignore)},
    // AltGr as Ctrl+Alt types its character.
    {"KeyQ", "@", kCtrl | kAlt, typed('@')},
    {"KeyQ", "q", kAlt, deliver(KeyCode::NoCharacter)},
    // Ctrl with a letter types its control byte, by the layout's letter.
    {"KeyC", "c", kCtrl, typed(3)},
    {"KeyQ", "a", kCtrl, typed(1)},
    {"KeyZ", "Z", kCtrl | kShift, typed(26)},
    {"KeyF", "\xD1\x84", kCtrl, typed(6)},  // a Cyrillic layout: the key's place
    {"BracketLeft", "[", kCtrl, typed(27)},
    {"Backslash", "\\", kCtrl, typed(28)},
    {"BracketRight", "]", kCtrl, typed(29)},
    {"Digit1", "1", kCtrl, only(PcKeyAction::Ignore)},
    // Break, Pause and the locks.
    {"Pause", "Pause", kNone, deliver(KeyCode::Pause)},
    {"Pause", "Cancel", kCtrl, deliver(KeyCode::Break)},
    {"ScrollLock", "ScrollLock", kCtrl, deliver(KeyCode::Break)},
    {"ScrollLock", "ScrollLock", kNone, only(PcKeyAction::Ignore)},
    {"NumLock", "NumLock", kCtrl, deliver(KeyCode::Pause)},
    {"CapsLock", "CapsLock", kNone, only(PcKeyAction::Ignore)},
    {"ControlLeft", "Control", kCtrl, only(PcKeyAction::Ignore)},
    {"MetaLeft", "Meta", kMeta, only(PcKeyAction::Ignore)},
    // Enter, and Alt+Enter for the full screen.
    {"Enter", "Enter", kNone, deliver(KeyCode::Enter)},
    {"NumpadEnter", "Enter", kNone, deliver(KeyCode::Enter)},
    {"Enter", "Enter", kCtrl, deliver(KeyCode::CtrlEnter)},
    {"Enter", "Enter", kAlt, only(PcKeyAction::ToggleFullscreen)},
    // Function keys: ignored alone, the bell with a modifier, Ctrl+F5 the
    // screenshot, Ctrl+F6 the sound off or on.
    {"F1", "F1", kNone, deliver(KeyCode::FunctionKey)},
    {"F12", "F12", kNone, deliver(KeyCode::FunctionKey)},
    {"F3", "F3", kShift, deliver(KeyCode::NoCharacter)},
    {"F5", "F5", kCtrl, only(PcKeyAction::Screenshot)},
    {"F6", "F6", kCtrl, only(PcKeyAction::ToggleMute)},
    {"F13", "F13", kNone, deliver(KeyCode::NoCharacter)},
    // The editing keys.
    {"Backspace", "Backspace", kNone, deliver(KeyCode::Backspace)},
    {"Backspace", "Backspace", kCtrl, typed(127)},
    {"Tab", "Tab", kNone, deliver(KeyCode::Tab)},
    {"Tab", "Tab", kShift, deliver(KeyCode::NoCharacter)},
    {"Escape", "Escape", kNone, deliver(KeyCode::Escape)},
    {"ArrowLeft", "ArrowLeft", kCtrl, deliver(KeyCode::CtrlLeft)},
    {"ArrowUp", "ArrowUp", kNone, deliver(KeyCode::Up)},
    {"End", "End", kCtrl, deliver(KeyCode::CtrlEnd)},
    {"PageDown", "PageDown", kNone, deliver(KeyCode::NoCharacter)},
    {"Delete", "Delete", kNone, deliver(KeyCode::Delete)},
    {"Insert", "Insert", kNone, deliver(KeyCode::Insert)},
    {"ContextMenu", "ContextMenu", kNone, deliver(KeyCode::NoCharacter)},
    // The keypad: digits with Num Lock on, editing keys with it off, and
    // Shift turns it around.
    {"Numpad4", "4", kNumLock, typed('4')},
    {"Numpad4", "ArrowLeft", kNone, deliver(KeyCode::Left)},
    {"Numpad4", "ArrowLeft", kNumLock | kShift, deliver(KeyCode::Left)},
    {"Numpad4", "4", kShift, typed('4')},
    {"Numpad1", "End", kCtrl, deliver(KeyCode::CtrlEnd)},
    {"Numpad5", "Clear", kNone, only(PcKeyAction::Ignore)},
    {"NumpadDecimal", "Delete", kNone, deliver(KeyCode::Delete)},
    {"NumpadAdd", "+", kNone, typed('+')},
    // Keys the browser cannot name.
    {"", "Unidentified", kNone, only(PcKeyAction::Ignore)},
    {"AudioVolumeUp", "AudioVolumeUp", kNone, only(PcKeyAction::Ignore)},
};
// clang-format on

TEST(WebKeyMapTest, BrowserKeysMeanWhatThePcKeysMean) {
  const WebKeyMap map;
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message()
                 << c.code << " / " << c.key << " / " << c.modifiers);
    const WebKeyEvent event{
        .code = c.code,
        .key = c.key,
        .ctrl = (c.modifiers & kCtrl) != 0,
        .shift = (c.modifiers & kShift) != 0,
        .alt = (c.modifiers & kAlt) != 0,
        .meta = (c.modifiers & kMeta) != 0,
        .numLock = (c.modifiers & kNumLock) != 0,
    };
    const PcKeyMeaning got = map.meaning(event);
    EXPECT_EQ(static_cast<int>(got.action), static_cast<int>(c.meaning.action));
    EXPECT_EQ(static_cast<int>(got.key.code),
              static_cast<int>(c.meaning.key.code));
    EXPECT_EQ(got.key.byte, c.meaning.key.byte);
  }
}

}  // namespace
}  // namespace orvak
