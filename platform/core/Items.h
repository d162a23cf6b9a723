#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvak {

// The item rules that turn a typed line into an answer or a number. Pure:
// any bytes of any length in, a value or a refusal out. Blanks are space,
// tab and line feed.

// The answer item: leading blanks skipped, a quoted item taken up to the
// closing quote (or the end of the line), an unquoted one up to the first
// comma with trailing spaces removed (spaces only: a trailing tab stays).
// Refused (nullopt) when anything but blanks is left after it, so an
// accepted answer never holds a comma outside quotes. An empty or
// all-blank line gives the empty answer.
std::optional<std::string> parseAnswerItem(std::string_view line);

struct NumberItem {
  // The value rounded to single precision; nullopt when refused.
  std::optional<float> value;
  // The message printed before "Redo from start" on a refusal: "Overflow",
  // "Type mismatch", or empty for a plain refusal.
  std::string_view message;
};

inline constexpr std::string_view kOverflowMessage = "Overflow";
inline constexpr std::string_view kTypeMismatchMessage = "Type mismatch";

// The number item: blanks ignored anywhere, letters as capitals.
//  - Decimal: an optional sign, digits with at most one decimal point (at
//    least one digit), an optional exponent (E or D, optional sign, at least
//    one digit), then at most one type mark % & ! #. The typed decimal is
//    rounded once, straight to single precision; "Overflow" when it is too
//    large for it (tiny values round to 0).
//  - % needs a whole number in -32768..32767 and & any whole number,
//    judged on the value as typed; otherwise "Type mismatch".
//  - &H and hex digits, &O or & alone and octal digits: the whole number
//    they spell (&HFFFF is 65535), rounded to single precision; "Overflow"
//    past the largest single. No sign and no type mark with these.
// An empty line, or a line of blanks, gives 0.
NumberItem parseNumberItem(std::string_view line);

}  // namespace orvak
