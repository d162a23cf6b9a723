// UTF-8 and code page 437, fuzzed together. Beyond memory and UB errors it
// aborts when a conversion breaks a rule:
//  - UTF-8 that is well formed decodes to exactly its characters, with no
//    byte marked malformed and no form left open;
//  - whatever the bytes, the decoder gives at most one output a byte, only
//    Unicode scalars unmarked, only bytes of 0x80 and up marked, each in
//    the order of the input, and an ASCII byte after them comes out as
//    itself (nothing stalls);
//  - appendUtf8 writes one well-formed character: the one given, or U+FFFD
//    for a value that is no Unicode scalar;
//  - a byte of the code page and its character turn into each other both
//    ways, and its UTF-8 form is that character's.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/CodePage437.h"
#include "platform/text/Utf8.h"
#include "tests/fuzz/FuzzSupport.h"

namespace orvak {
namespace {

using fuzz::check;

bool isScalar(char32_t character) {
  return character <= 0x10FFFF && (character < 0xD800 || character > 0xDFFF);
}

void checkDecoder(std::string_view bytes) {
  Utf8Decoder decoder;
  std::vector<Utf8Decoder::Output> outputs;
  for (const char byte : bytes) {
    decoder.feed(static_cast<std::uint8_t>(byte), outputs);
  }
  check(outputs.size() <= bytes.size(), "more characters than bytes");

  // Each output stands for bytes of the input, in order: a character for
  // its UTF-8 form, a malformed byte for itself.
  std::size_t at = 0;
  for (const Utf8Decoder::Output& output : outputs) {
    std::string form;
    if (output.malformed) {
      check(output.character >= 0x80 && output.character <= 0xFF,
            "a malformed output that is no high byte");
      form.push_back(static_cast<char>(output.character));
    } else {
      check(isScalar(output.character), "an unmarked output that is no scalar");
      appendUtf8(form, output.character);
    }
    const std::size_t found = bytes.find(form, at);
    check(found != std::string_view::npos,
          "an output out of the input's order");
    at = found + form.size();
  }

  if (const auto characters = fuzz::wellFormedUtf8(bytes)) {
    check(decoder.idle(), "a form left open after well-formed UTF-8");
    check(outputs.size() == characters->size(),
          "well-formed UTF-8 gave another number of characters");
    for (std::size_t i = 0; i < outputs.size(); ++i) {
      check(!outputs[i].malformed && outputs[i].character == (*characters)[i],
            "well-formed UTF-8 decoded to another character");
    }
  }

  std::vector<Utf8Decoder::Output> after;
  decoder.feed('A', after);
  check(!after.empty() && !after.back().malformed &&
            after.back().character == U'A' && decoder.idle(),
        "an ASCII byte after the input is not itself");
}

void checkEncoder(char32_t character) {
  std::string form;
  appendUtf8(form, character);
  const auto decoded = fuzz::wellFormedUtf8(form);
  check(decoded && decoded->size() == 1, "appendUtf8 wrote no one character");
  check(decoded->front() == (isScalar(character) ? character : U'\uFFFD'),
        "appendUtf8 wrote another character");
}

void checkCodePage(const CodePage437& codePage,
                   std::uint8_t byte,
                   char32_t character) {
  if (const std::optional<char32_t> shown = codePage.character(byte)) {
    check(*shown >= 0x20, "a byte shown as a control character");
    check(codePage.byteOf(*shown) == byte, "a byte's character types another");
    std::string form;
    appendUtf8(form, *shown);
    check(codePage.utf8(byte) == form, "a byte's UTF-8 is not its character's");
  } else {
    check(codePage.utf8(byte).empty(), "UTF-8 for a byte with no character");
  }
  if (const std::optional<std::uint8_t> typed = codePage.byteOf(character)) {
    check(codePage.character(*typed) == character,
          "a typed character's byte shows another");
  }
}

}  // namespace
}  // namespace orvak

// The input is decoded as UTF-8 whole; each run of four bytes is also a
// character value to encode and to look up in the code page, and its first
// byte a byte of the code page.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  static const orvak::CodePage437 codePage;
  orvak::fuzz::check(codePage.hasConverter(), "no code page 437 converter");
  orvak::checkDecoder(
      std::string_view(reinterpret_cast<const char*>(data), size));
  for (std::size_t at = 0; at + 4 <= size; at += 4) {
    const char32_t character = (static_cast<char32_t>(data[at]) << 24) |
                               (data[at + 1] << 16) | (data[at + 2] << 8) |
                               data[at + 3];
    // Mostly in reach of Unicode, so the code page's characters come up.
    const char32_t near = character % 0x11000;
    orvak::checkEncoder(character);
    orvak::checkEncoder(near);
    orvak::checkCodePage(codePage, data[at], near);
  }
  return 0;
}
