#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/Bitmap.h"
#include "platform/core/Color.h"
#include "platform/core/Screen.h"

namespace orvak {

// The page and the bitmap as the headless program prints and writes them,
// and as the tests write what they expect.

// A colour as the page dumps write it: its number 0-31 in base 32 ('0'-'9',
// 'a'-'v'; blinking colours are 16-31, so red blinking is 'k').
constexpr char colorLetter(TextColor color) {
  return "0123456789abcdefghijklmnopqrstuv"[colorNumber(color)];
}
// One character per cell of the text rows: the colorLetter of the cell,
// trailing blank cells trimmed; blank cells elsewhere show as '.'.
std::string pageColors(const Screen& screen);
// The bitmap as a grey PNG file: nullopt when it is whole, else why not
// (and no partial file is left).
std::optional<std::string> writeBitmapPng(const Bitmap& bitmap,
                                          const std::filesystem::path& path);

}  // namespace orvak
