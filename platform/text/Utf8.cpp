/*
 * Turns code points into UTF-8 and reads UTF-8 back one byte at a time. The decoder carries an
 * open form from one feed() to the next: the lead byte sets how many continuation bytes are
 * missing and the least value allowed, and each continuation byte shifts in six more bits.
 * finish() closes a form that the input left open.
 */
#include "platform/text/Utf8.h"

namespace orvak {

namespace {

constexpr char32_t kReplacement = U'\uFFFD';
constexpr char32_t kLastScalar = 0x10FFFF;

bool isSurrogate(char32_t character) {
  return character >= 0xD800 && character <= 0xDFFF;
}

}  // namespace

void appendUtf8(std::string& out, char32_t character) {
  if (character > kLastScalar || isSurrogate(character)) {
    character = kReplacement;
  }
  const auto put = [&out](std::uint32_t byte) {
    out.push_back(static_cast<char>(static_cast<std::uint8_t>(byte)));
  };
  const auto value = static_cast<std::uint32_t>(character);
  if (value < 0x80) {
    put(value);
  } else if (value < 0x800) {
    put(0xC0 | (value >> 6));
    put(0x80 | (value & 0x3F));
  } else if (value < 0x10000) {
    // U+20AC becomes E2 82 AC: its top four bits give 2, the middle six 0x02 and the last six
    // 0x2C.
    put(0xE0 | (value >> 12));
    put(0x80 | ((value >> 6) & 0x3F));
    put(0x80 | (value & 0x3F));
  } else {
    put(0xF0 | (value >> 18));
    put(0x80 | ((value >> 12) & 0x3F));
    put(0x80 | ((value >> 6) & 0x3F));
    put(0x80 | (value & 0x3F));
  }
}

std::string utf8Of(std::u32string_view text) {
  std::string out;
  for (const char32_t character : text) {
    appendUtf8(out, character);
  }
  return out;
}

void Utf8Decoder::feed(std::uint8_t byte, std::vector<Output>& out) {
  if (missing_ > 0) {
    if ((byte & 0xC0) == 0x80) {
      partial_ = (partial_ << 6) | (byte & 0x3F);
      if (--missing_ > 0) {
        return;
      }
      // Judged only once complete: C0 80 decodes to 0, below its smallest_ of 0x80, so C0 comes
      // out as malformed and the 80 is dropped.
      const bool valid = partial_ >= smallest_ && partial_ <= kLastScalar &&
                         !isSurrogate(partial_);
      out.push_back(valid ? Output{partial_, false} : Output{lead_, true});
      return;
    }
    // The form broke off: its lead byte stands alone, the continuation
    // bytes taken so far are dropped, and this byte starts afresh.
    missing_ = 0;
    out.push_back(Output{lead_, true});
  }
  if (byte < 0x80) {
    out.push_back(Output{byte, false});
    return;
  }
  lead_ = byte;
  if ((byte & 0xE0) == 0xC0) {
    partial_ = byte & 0x1F;
    missing_ = 1;
    smallest_ = 0x80;
  } else if ((byte & 0xF0) == 0xE0) {
    partial_ = byte & 0x0F;
    missing_ = 2;
    smallest_ = 0x800;
  } else if ((byte & 0xF8) == 0xF0) {
    // F5 to F7 are taken here too; their values exceed kLastScalar and fail the final check.
    partial_ = byte & 0x07;
    missing_ = 3;
    smallest_ = 0x10000;
  } else {
    // A continuation byte with no form open, or F8 to FF; missing_ stays 0.
    out.push_back(Output{byte, true});
  }
}

void Utf8Decoder::finish(std::vector<Output>& out) {
  if (missing_ != 0) {
    missing_ = 0;
    out.push_back(Output{lead_, true});
  }
}

}  // namespace orvak
