#pragma once

#include <iconv.h>

#include <string_view>
#include <vector>

#include "platform/Key.h"

namespace orvak {

// Turns the text the window's keyboard input produces (UTF-8) into the
// bytes of code page 437 that the game reads, one key per character.
class Cp437Text {
 public:
  Cp437Text();
  ~Cp437Text();
  Cp437Text(const Cp437Text&) = delete;
  Cp437Text& operator=(const Cp437Text&) = delete;

  // A typed byte for each character the code page has; KeyCode::NoCharacter
  // (the bell) for any other character, for a control character and for
  // each byte that is not part of well-formed UTF-8.
  std::vector<Key> keysOf(std::string_view utf8);

 private:
  Key keyOfCharacter(std::string_view character);

  iconv_t toCp437_;
};

}  // namespace orvak
