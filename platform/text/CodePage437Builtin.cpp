// CodePage437 from the table the build wrote (CodePage437Table.h), for a
// build with no iconv of its own to ask: the same characters and bytes.
#include <algorithm>

#include "platform/text/CodePage437.h"
#include "platform/text/CodePage437Table.h"
#include "platform/text/Utf8.h"

namespace orvak {

struct CodePage437::Converter {};

CodePage437::CodePage437() : toBytes_(new Converter) {
  for (int byte = 0; byte < 256; ++byte) {
    const char32_t character =
        kCodePage437Characters[static_cast<std::size_t>(byte)];
    if (character != 0) {
      characters_[static_cast<std::size_t>(byte)] = character;
      appendUtf8(utf8_[static_cast<std::size_t>(byte)], character);
    }
  }
}

CodePage437::~CodePage437() = default;

std::optional<std::uint8_t> CodePage437::byteOf(char32_t character) const {
  const auto typed = std::lower_bound(
      kCodePage437Typed.begin(), kCodePage437Typed.end(), character,
      [](const CodePage437Typed& entry, char32_t wanted) {
        return entry.character < wanted;
      });
  if (typed == kCodePage437Typed.end() || typed->character != character) {
    return std::nullopt;
  }
  return typed->byte;
}

}  // namespace orvak
