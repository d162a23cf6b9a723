#include "platform/terminal/TypedText.h"

#include <langinfo.h>

#include <array>
#include <cerrno>

namespace orvak {

namespace {

// iconv_open's own failure value, (iconv_t)-1.
// NOLINTNEXTLINE(performance-no-int-to-ptr)
const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);
// Characters come out of iconv as 32-bit little-endian code points.
constexpr const char* kCodePoints = "UTF-32LE";
constexpr std::size_t kCodePointBytes = 4;
// No character set in use spends more bytes on one character.
constexpr std::size_t kLongestCharacterBytes = 8;

bool decodesAsUtf8(std::string_view codeset) {
  return codeset == "UTF-8" || codeset == "ANSI_X3.4-1968" ||
         codeset == "ASCII" || codeset.empty();
}

}  // namespace

std::string localeCodeset() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset == nullptr ? std::string() : std::string(codeset);
}

TypedTextDecoder::TypedTextDecoder(std::string_view codeset)
    : converter_(decodesAsUtf8(codeset)
                     ? kNoConverter
                     : iconv_open(kCodePoints, std::string(codeset).c_str())) {
  // A set that iconv does not know falls back on UTF-8.
}

TypedTextDecoder::~TypedTextDecoder() {
  if (converter_ != kNoConverter) {
    iconv_close(converter_);
  }
}

void TypedTextDecoder::feed(std::uint8_t byte, std::vector<Output>& out) {
  if (converter_ == kNoConverter) {
    utf8_.feed(byte, out);
    return;
  }
  open_.push_back(static_cast<char>(byte));
  while (!open_.empty()) {
    std::array<char, kLongestCharacterBytes * kCodePointBytes> points{};
    char* in = open_.data();
    std::size_t inLeft = open_.size();
    char* outPointer = points.data();
    std::size_t outLeft = points.size();
    const std::size_t result =
        iconv(converter_, &in, &inLeft, &outPointer, &outLeft);
    const int error = errno;
    const std::size_t made = points.size() - outLeft;
    for (std::size_t at = 0; at + kCodePointBytes <= made;
         at += kCodePointBytes) {
      char32_t character = 0;
      for (std::size_t b = 0; b < kCodePointBytes; ++b) {
        character |=
            static_cast<char32_t>(static_cast<unsigned char>(points[at + b]))
            << (8 * b);
      }
      out.push_back(Output{character, false});
    }
    open_.erase(0, open_.size() - inLeft);
    if (result != static_cast<std::size_t>(-1) || open_.empty()) {
      return;
    }
    if (error == EINVAL && open_.size() < kLongestCharacterBytes) {
      return;  // the rest of the character is still to come
    }
    // No character of the set (or one too long to be one): its first byte
    // stands alone, and the bytes after it are read afresh.
    out.push_back(Output{static_cast<unsigned char>(open_.front()), true});
    open_.erase(0, 1);
    iconv(converter_, nullptr, nullptr, nullptr, nullptr);
  }
}

void TypedTextDecoder::finish(std::vector<Output>& out) {
  utf8_.finish(out);
  // In a set whose later bytes may be ASCII (GB18030's digits, the second
  // byte of Shift_JIS or Big5), the bytes after the first are characters
  // typed in their own right.
  while (!open_.empty()) {
    out.push_back(Output{static_cast<unsigned char>(open_.front()), true});
    const std::string rest = open_.substr(1);
    open_.clear();
    iconv(converter_, nullptr, nullptr, nullptr, nullptr);
    for (const char byte : rest) {
      feed(static_cast<std::uint8_t>(byte), out);
    }
  }
}

}  // namespace orvak
