#include "platform/text/Cp437Text.h"

#include <cstdint>

#include "platform/text/Utf8.h"

namespace orvak {

namespace {

// Bytes below 32 and 127 are the editor's control keys: no character may
// turn into one of them.
bool isTypableByte(std::uint8_t byte) {
  return byte >= 0x20 && byte != 0x7F;
}

}  // namespace

std::vector<Key> Cp437Text::keysOf(std::string_view utf8) const {
  std::vector<Key> keys;
  std::vector<Utf8Decoder::Output> characters;
  Utf8Decoder decoder;
  for (const char byte : utf8) {
    decoder.feed(static_cast<std::uint8_t>(byte), characters);
  }
  // A form cut off at the end of the text is as broken as a stray byte.
  const bool cutOff = !decoder.idle();
  for (const Utf8Decoder::Output& character : characters) {
    const std::optional<std::uint8_t> byte =
        character.malformed ? std::nullopt
                            : codePage_.byteOf(character.character);
    keys.push_back(byte && isTypableByte(*byte)
                       ? Key::typed(*byte)
                       : Key::of(KeyCode::NoCharacter));
  }
  if (cutOff) {
    keys.push_back(Key::of(KeyCode::NoCharacter));
  }
  return keys;
}

}  // namespace orvak
