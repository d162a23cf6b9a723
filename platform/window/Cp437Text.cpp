#include "platform/window/Cp437Text.h"

#include <cstdint>

namespace orvak {

namespace {

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

// The length of the UTF-8 sequence that starts at text[0], or 0 when it is
// not a well-formed one (stray continuation bytes, overlong forms,
// surrogates, values past U+10FFFF, a cut-off end).
std::size_t sequenceLength(std::string_view text) {
  const auto byte = [&](std::size_t i) {
    return static_cast<std::uint8_t>(text[i]);
  };
  const std::uint8_t lead = byte(0);
  std::size_t length = 0;
  std::uint32_t value = 0;
  if (lead < 0x80) {
    return 1;
  }
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    value = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    value = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    value = lead & 0x07u;
  } else {
    return 0;
  }
  if (text.size() < length) {
    return 0;
  }
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) {
      return 0;
    }
    value = (value << 6) | (byte(i) & 0x3Fu);
  }
  const bool overlong =
      (length == 3 && value < 0x800) || (length == 4 && value < 0x10000);
  const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
  if (overlong || surrogate || value > 0x10FFFF) {
    return 0;
  }
  return length;
}

// Bytes below 32 and 127 are the editor's control keys: no character may
// turn into one of them.
bool isTypableByte(std::uint8_t byte) {
  return byte >= 0x20 && byte != 0x7F;
}

}  // namespace

Cp437Text::Cp437Text() : toCp437_(iconv_open("CP437", "UTF-8")) {}

Cp437Text::~Cp437Text() {
  if (toCp437_ != kNoConverter) {
    iconv_close(toCp437_);
  }
}

std::vector<Key> Cp437Text::keysOf(std::string_view utf8) {
  std::vector<Key> keys;
  while (!utf8.empty()) {
    const std::size_t length = sequenceLength(utf8);
    if (length == 0) {
      keys.push_back(Key::of(KeyCode::NoCharacter));
      utf8.remove_prefix(1);
      continue;
    }
    keys.push_back(keyOfCharacter(utf8.substr(0, length)));
    utf8.remove_prefix(length);
  }
  return keys;
}

Key Cp437Text::keyOfCharacter(std::string_view character) {
  const auto first = static_cast<std::uint8_t>(character[0]);
  if (character.size() == 1) {
    return isTypableByte(first) ? Key::typed(first)
                                : Key::of(KeyCode::NoCharacter);
  }
  if (toCp437_ == kNoConverter) {
    return Key::of(KeyCode::NoCharacter);
  }
  char in[4];
  character.copy(in, character.size());
  char* inPointer = in;
  std::size_t inLeft = character.size();
  char out[4];
  char* outPointer = out;
  std::size_t outLeft = sizeof out;
  const std::size_t converted =
      iconv(toCp437_, &inPointer, &inLeft, &outPointer, &outLeft);
  // Back to the initial state whatever happened.
  iconv(toCp437_, nullptr, nullptr, nullptr, nullptr);
  const std::size_t produced = sizeof out - outLeft;
  // A count above 0 means an approximation, which is not the character.
  if (converted != 0 || inLeft != 0 || produced != 1 ||
      !isTypableByte(static_cast<std::uint8_t>(out[0]))) {
    return Key::of(KeyCode::NoCharacter);
  }
  return Key::typed(static_cast<std::uint8_t>(out[0]));
}

}  // namespace orvak
