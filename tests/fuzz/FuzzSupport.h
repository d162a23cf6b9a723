#pragma once

// What the fuzz targets share: the abort that marks a broken invariant,
// keys read from the input bytes, and a plain UTF-8 reader written from
// the table of well-formed byte sequences, to judge the game's own.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/core/Key.h"

namespace orvak::fuzz {

inline void check(bool holds, const char* what) {
  if (!holds) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
  }
}

// Key codes in the order of their enum, for the escape byte below.
inline constexpr KeyCode kKeyCodes[] = {
    KeyCode::Byte,        KeyCode::Enter,   KeyCode::Backspace,
    KeyCode::Delete,      KeyCode::Left,    KeyCode::Right,
    KeyCode::Home,        KeyCode::End,     KeyCode::CtrlLeft,
    KeyCode::CtrlRight,   KeyCode::CtrlEnd, KeyCode::Escape,
    KeyCode::Tab,         KeyCode::Insert,  KeyCode::CtrlEnter,
    KeyCode::FunctionKey, KeyCode::Up,      KeyCode::Down,
    KeyCode::NoCharacter, KeyCode::Break,   KeyCode::Pause,
};
inline constexpr std::uint8_t kEscapeByte = 0xFF;

// Each input byte types itself, except 0xFF: the byte after it picks a key
// code, and for KeyCode::Byte the one after that is the byte typed.
class KeyReader {
 public:
  explicit KeyReader(std::span<const std::uint8_t> data) : data_(data) {}

  std::optional<Key> next() {
    if (at_ >= data_.size()) {
      return std::nullopt;
    }
    Key key = Key::typed(data_[at_]);
    if (data_[at_] == kEscapeByte && at_ + 1 < data_.size()) {
      const KeyCode code = kKeyCodes[data_[++at_] % std::size(kKeyCodes)];
      key = Key::of(code);
      if (code == KeyCode::Byte && at_ + 1 < data_.size()) {
        key = Key::typed(data_[++at_]);
      }
    }
    ++at_;
    return key;
  }

 private:
  std::span<const std::uint8_t> data_;
  std::size_t at_ = 0;
};

// The characters of `text` when it is well-formed UTF-8 (shortest forms,
// no surrogates, nothing past U+10FFFF), else nullopt.
inline std::optional<std::vector<char32_t>> wellFormedUtf8(
    std::string_view text) {
  std::vector<char32_t> characters;
  std::size_t at = 0;
  const auto byteAt = [&text](std::size_t i) {
    return static_cast<std::uint8_t>(text[i]);
  };
  while (at < text.size()) {
    const std::uint8_t lead = byteAt(at);
    int length = 0;
    std::uint8_t secondLow = 0x80;
    std::uint8_t secondHigh = 0xBF;
    if (lead <= 0x7F) {
      characters.push_back(lead);
      ++at;
      continue;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      secondLow = lead == 0xE0 ? 0xA0 : 0x80;
      secondHigh = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      secondLow = lead == 0xF0 ? 0x90 : 0x80;
      secondHigh = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
      return std::nullopt;
    }
    if (at + static_cast<std::size_t>(length) > text.size()) {
      return std::nullopt;
    }
    char32_t character = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
      const std::uint8_t byte = byteAt(at + static_cast<std::size_t>(i));
      const std::uint8_t low = i == 1 ? secondLow : 0x80;
      const std::uint8_t high = i == 1 ? secondHigh : 0xBF;
      if (byte < low || byte > high) {
        return std::nullopt;
      }
      character = (character << 6) | (byte & 0x3F);
    }
    characters.push_back(character);
    at += static_cast<std::size_t>(length);
  }
  return characters;
}

}  // namespace orvak::fuzz
