#pragma once

#include <iconv.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/Utf8.h"

namespace orvak {

// The character set that the locale says the terminal types in, as
// nl_langinfo(CODESET) names it ("UTF-8", "ISO-8859-1", ...).
std::string localeCodeset();

// Decodes the bytes typed at the terminal in its own character set, one
// byte at a time, as they arrive. UTF-8, and the bare ASCII of the C
// locale (whose terminals mostly send UTF-8 past it), go through the UTF-8
// decoder; any other set through iconv. A byte that is no character of
// the set comes out on its own as malformed, so nothing typed after it is
// lost.
class TypedTextDecoder {
 public:
  using Output = Utf8Decoder::Output;

  explicit TypedTextDecoder(std::string_view codeset);
  ~TypedTextDecoder();
  TypedTextDecoder(const TypedTextDecoder&) = delete;
  TypedTextDecoder& operator=(const TypedTextDecoder&) = delete;

  // Appends to `out` what `byte` completes: nothing while a character is
  // still open, else one or more outputs.
  void feed(std::uint8_t byte, std::vector<Output>& out);
  // No character is left open.
  bool idle() const { return utf8_.idle() && open_.empty(); }
  // No more bytes come for now: a character left open is broken off, and
  // its first byte comes out on its own as malformed.
  void finish(std::vector<Output>& out);

 private:
  Utf8Decoder utf8_;
  iconv_t converter_;
  std::string open_;  // the bytes of a character not yet complete
};

}  // namespace orvak
