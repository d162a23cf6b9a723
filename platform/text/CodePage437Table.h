#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace orvak {

// Code page 437 as the build machine's iconv has it, written out at build
// time by tools/cp437table, for a build that has no converter of its own to
// ask (the web edition: the browser's C library would carry every legacy
// character set along with this one).
struct CodePage437Typed {
  char32_t character;
  std::uint8_t byte;
};
// The character of each byte, 0 where CodePage437 gives none.
extern const std::array<char32_t, 256> kCodePage437Characters;
// Every character iconv turns into one byte, in the order of the
// characters: more than the bytes' own characters where iconv takes a
// look-alike too.
extern const std::span<const CodePage437Typed> kCodePage437Typed;

}  // namespace orvak
