#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvak {

// Appends the UTF-8 form of `character`; a value that is no Unicode scalar
// (a surrogate or past U+10FFFF) appends U+FFFD instead.
void appendUtf8(std::string& out, char32_t character);
std::string utf8Of(std::u32string_view text);

// Decodes UTF-8 one byte at a time, as bytes arrive from a pipe or a file.
// A malformed byte gives itself back as a lone byte, so nothing typed is
// lost and nothing stalls.
class Utf8Decoder {
 public:
  struct Output {
    char32_t character;
    bool malformed;  // `character` is a raw byte that began no valid form
  };

  // Appends to `out` what `byte` completes: nothing while a form is still
  // open, one character, or two when a broken form gives back its lead
  // byte before the byte that broke it.
  void feed(std::uint8_t byte, std::vector<Output>& out);
  // No form is left open.
  bool idle() const { return missing_ == 0; }
  // No more bytes come for now: a form left open is broken off, and its
  // lead byte stands alone, as when a byte breaks it.
  void finish(std::vector<Output>& out);

 private:
  char32_t partial_ = 0;
  int missing_ = 0;
  char32_t smallest_ = 0;  // the least value the form may encode
  std::uint8_t lead_ = 0;
};

}  // namespace orvak
