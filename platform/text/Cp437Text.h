#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Key.h"
#include "platform/text/CodePage437.h"

namespace orvak {

// Turns the text the window's keyboard input produces (UTF-8) into the
// bytes of code page 437 that the game reads, one key per character.
class Cp437Text {
 public:
  // A typed byte for each character the code page has; KeyCode::NoCharacter
  // (the bell) for any other character, for a control character and for
  // each byte that is not part of well-formed UTF-8.
  std::vector<Key> keysOf(std::string_view utf8) const;

 private:
  CodePage437 codePage_;
};

}  // namespace orvak
