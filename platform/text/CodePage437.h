#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace orvak {

// The PC character set, code page 437, against Unicode, as the C library's
// iconv converters have it: the page's bytes are shown as their Unicode
// characters, and characters typed on a modern keyboard are turned back
// into bytes.
class CodePage437 {
 public:
  // When the C library has no converter for the code page, printable ASCII
  // still maps to itself and every other byte counts as having no
  // character.
  CodePage437();
  ~CodePage437();
  CodePage437(const CodePage437&) = delete;
  CodePage437& operator=(const CodePage437&) = delete;

  bool hasConverter() const { return toBytes_ != nullptr; }

  // The character of `byte`, or nullopt when the converter gives a control
  // code (bytes 0-31 and 127 come out as C0 controls, which a terminal
  // would act on) or nothing at all.
  std::optional<char32_t> character(std::uint8_t byte) const {
    if (characters_[byte] == 0) {
      return std::nullopt;
    }
    return characters_[byte];
  }
  // Its UTF-8 form, empty when it has no character.
  std::string_view utf8(std::uint8_t byte) const { return utf8_[byte]; }

  // The byte of a typed character, or nullopt for one the code page lacks.
  std::optional<std::uint8_t> byteOf(char32_t character) const;

 private:
  struct Converter;

  std::array<char32_t, 256> characters_{};  // 0 for no character
  std::array<std::string, 256> utf8_{};
  std::unique_ptr<Converter> toBytes_;
};

}  // namespace orvak
