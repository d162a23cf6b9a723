/*
 * Checks how UTF-8 text becomes key presses: a character the code page can type gives a byte key,
 * and anything else gives a NoCharacter key. Each key list is flattened to a string, so one
 * comparison covers values, count and order.
 */
#include "platform/text/Cp437Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvak {
namespace {

// Typed bytes as two hex digits, other keys as "bell", space-separated.
std::string shown(const std::vector<Key>& keys) {
  std::string text;
  for (const Key& key : keys) {
    // The space goes before every key but the first, so an empty list gives "", as the last case
    // expects.
    if (!text.empty()) {
      text += ' ';
    }
    if (key.code == KeyCode::Byte) {
      char hex[3];
      std::snprintf(hex, sizeof hex, "%02X", key.byte);
      text += hex;
    } else {
      // No case expects "other", so any third key code fails the comparison.
      text += key.code == KeyCode::NoCharacter ? "bell" : "other";
    }
  }
  return text;
}

TEST(Cp437TextTest, CharactersTurnIntoTheirCodePageBytesOthersRingTheBell) {
  struct Case {
    const char* name;
    std::string_view utf8;
    std::string_view keys;
  };
  constexpr Case kCases[] = {
      {"plain letters", "Y", "59"},
      {"several at once", "NO 3", "4E 4F 20 33"},
      {"tilde", "~", "7E"},
      {"e acute", "\xC3\xA9", "82"},
      {"u umlaut", "\xC3\xBC", "81"},
      {"pound sign", "\xC2\xA3", "9C"},
      {"sharp s", "\xC3\x9F", "E1"},
      {"one half", "\xC2\xBD", "AB"},
      {"light shade", "\xE2\x96\x91", "B0"},
      {"no-break space", "\xC2\xA0", "FF"},
      {"euro sign: not in the code page", "\xE2\x82\xAC", "bell"},
      {"emoji", "\xF0\x9F\x98\x80", "bell"},
      {"mixed",
       "A\xE2\x82\xAC"
       "B",
       "41 bell 42"},
      // Nothing may become one of the editor's control bytes.
      {"control byte", "\x03", "bell"},
      {"DEL", "\x7F", "bell"},
      {"smiley of byte 1", "\xE2\x98\xBA", "bell"},
      {"house of byte 127", "\xE2\x8C\x82", "bell"},
      // Broken UTF-8: one bell per broken form, as the terminal hears it.
      {"cut-off sequence", "\xC3", "bell"},
      {"stray continuation",
       "\xA9"
       "A",
       "bell 41"},
      {"overlong slash", "\xC0\xAF", "bell"},
      {"surrogate", "\xED\xA0\x80", "bell"},
      {"past U+10FFFF", "\xF4\x90\x80\x80", "bell"},
      {"empty", "", ""},
  };
  // One object serves all cases, so a call must leave nothing behind: a remembered C3 from the
  // cut-off case would join the A9 of the next into e acute, giving 82 instead of a bell.
  const Cp437Text text;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(shown(text.keysOf(c.utf8)), c.keys);
  }
}

}  // namespace
}  // namespace orvak
