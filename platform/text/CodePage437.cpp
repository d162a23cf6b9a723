/*
 * Builds code page 437 in both directions from iconv. The constructor converts each of the 256
 * bytes once and keeps the character and its UTF-8 form in tables, so that direction needs no
 * iconv afterwards. The way back stays open as a converter that byteOf runs on each call. Without
 * both converters, only printable ASCII maps.
 */
#include "platform/text/CodePage437.h"

#include <iconv.h>

#include <vector>

#include "platform/text/Utf8.h"

namespace orvak {

namespace {

constexpr const char* kCodePage = "CP437";
constexpr const char* kUtf8 = "UTF-8";
// iconv_open's own failure value, (iconv_t)-1.
// NOLINTNEXTLINE(performance-no-int-to-ptr)
const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

// 0x7F to 0x9F is DEL and the C1 controls. 0xA0, the no-break space, passes: it is a character of
// the page, byte 0xFF.
bool isControl(char32_t character) {
  return character < 0x20 || (character >= 0x7F && character < 0xA0);
}

// Runs one whole conversion of `in`; nullopt when iconv refuses it.
std::optional<std::string> convert(iconv_t converter, std::string_view in) {
  iconv(converter, nullptr, nullptr, nullptr, nullptr);  // initial state
  std::string input(in);
  // Room for one character either way, at most four bytes of UTF-8. A longer result makes iconv
  // fail, and so ends as nullopt.
  std::vector<char> output(16);
  char* inPointer = input.data();
  std::size_t inLeft = input.size();
  char* outPointer = output.data();
  std::size_t outLeft = output.size();
  if (iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft) ==
          static_cast<std::size_t>(-1) ||
      inLeft != 0) {
    return std::nullopt;
  }
  return std::string(output.data(), output.size() - outLeft);
}

// The one character of a UTF-8 text, if it holds exactly one.
std::optional<char32_t> soleCharacter(std::string_view utf8) {
  Utf8Decoder decoder;
  std::vector<Utf8Decoder::Output> decoded;
  for (const char byte : utf8) {
    decoder.feed(static_cast<std::uint8_t>(byte), decoded);
  }
  if (decoded.size() != 1 || decoded.front().malformed) {
    return std::nullopt;
  }
  return decoded.front().character;
}

}  // namespace

struct CodePage437::Converter {
  iconv_t handle;
  ~Converter() { iconv_close(handle); }
};

CodePage437::CodePage437() {
  const iconv_t toUnicode = iconv_open(kUtf8, kCodePage);
  const iconv_t toBytes = iconv_open(kCodePage, kUtf8);
  // One converter alone is not kept: the one that opened is closed, and toBytes_ stays null, which
  // byteOf and hasConverter test.
  if (toUnicode == kNoConverter || toBytes == kNoConverter) {
    if (toUnicode != kNoConverter) {
      iconv_close(toUnicode);
    }
    if (toBytes != kNoConverter) {
      iconv_close(toBytes);
    }
    for (char32_t byte = 0x20; byte < 0x7F; ++byte) {
      characters_[byte] = byte;
      utf8_[byte] = std::string(1, static_cast<char>(byte));
    }
    return;
  }
  // The handle is owned from here on and closed with the object; toUnicode serves only the loop
  // below and is closed by hand after it.
  toBytes_.reset(new Converter{toBytes});
  for (int byte = 0; byte < 256; ++byte) {
    const char in = static_cast<char>(byte);
    const std::optional<std::string> utf8 =
        convert(toUnicode, std::string_view(&in, 1));
    if (!utf8) {
      continue;
    }
    const std::optional<char32_t> character = soleCharacter(*utf8);
    if (!character || isControl(*character)) {
      continue;
    }
    characters_[static_cast<std::size_t>(byte)] = *character;
    utf8_[static_cast<std::size_t>(byte)] = *utf8;
  }
  iconv_close(toUnicode);
}

CodePage437::~CodePage437() = default;

std::optional<std::uint8_t> CodePage437::byteOf(char32_t character) const {
  if (isControl(character)) {
    return std::nullopt;
  }
  // Controls are already turned away, so what passes is 0x20 to 0x7E, the range the constructor
  // filled.
  if (!toBytes_) {
    if (character < 0x7F) {
      return static_cast<std::uint8_t>(character);
    }
    return std::nullopt;
  }
  // U+00E9 becomes the bytes C3 A9, which iconv turns into the single byte 0x82.
  std::string utf8;
  appendUtf8(utf8, character);
  const std::optional<std::string> bytes = convert(toBytes_->handle, utf8);
  if (!bytes || bytes->size() != 1) {
    return std::nullopt;
  }
  return static_cast<std::uint8_t>((*bytes)[0]);
}

}  // namespace orvak
