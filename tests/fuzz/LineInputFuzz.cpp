// Drives the line editor with keys decoded from the input and reads every
// line it hands over, and the raw input too, with both item rules. Beyond
// memory and UB errors it aborts when an invariant of the reads breaks:
//  - the line never holds more than 255 bytes, the position stays in it,
//    and a refused key changes nothing;
//  - an unquoted answer never holds a comma;
//  - a decimal number the rules accept is what strtof makes of the same
//    number written plainly, and one they call "Overflow" is out of single
//    range there too; a hex or octal one is the whole number its digits
//    spell, rounded to single.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/core/Items.h"
#include "platform/core/Key.h"
#include "platform/core/LineEditor.h"
#include "tests/fuzz/FuzzSupport.h"

namespace orvak {
namespace {

using fuzz::check;

bool isBlank(char byte) {
  return byte == ' ' || byte == '\t' || byte == '\n';
}

void checkAnswer(std::string_view line) {
  const std::optional<std::string> answer = parseAnswerItem(line);
  if (!answer) {
    return;
  }
  check(answer->size() <= line.size(), "answer longer than its line");
  const std::size_t first = line.find_first_not_of(" \t\n");
  const bool quoted = first != std::string_view::npos && line[first] == '"';
  if (!quoted) {
    check(answer->find(',') == std::string::npos,
          "unquoted answer holds a comma");
  }
}

void checkRadix(std::string_view plain, const NumberItem& item) {
  std::size_t i = 1;
  int radix = 8;
  if (plain.size() > 1 && plain[1] == 'H') {
    radix = 16;
    ++i;
  } else if (plain.size() > 1 && plain[1] == 'O') {
    ++i;
  }
  std::string digits(plain.substr(i));
  const bool wellFormed =
      !digits.empty() &&
      digits.find_first_not_of(radix == 16 ? "0123456789ABCDEF" : "01234567") ==
          std::string::npos;
  check(wellFormed || (!item.value && item.message.empty()),
        "hex/octal number accepted from bad digits");
  if (!wellFormed) {
    return;
  }
  // Up to 16 hex or 21 octal digits the value is checked against the
  // integer conversion, which rounds to single on its own; longer ones are
  // at least 16^16 = 2^64 or 8^21 = 2^63.
  digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
  const std::size_t maxDigits = radix == 16 ? 16 : 21;
  const float longAtLeast =
      radix == 16 ? 18446744073709551616.0f : 9223372036854775808.0f;
  if (digits.size() <= maxDigits) {
    char* end = nullptr;
    const unsigned long long whole =
        digits.empty() ? 0 : std::strtoull(digits.c_str(), &end, radix);
    check(item.value && *item.value == static_cast<float>(whole),
          "hex/octal value differs");
  } else {
    check(item.value ? *item.value >= longAtLeast
                     : item.message == kOverflowMessage,
          "long hex/octal number neither large nor an overflow");
  }
}

void checkNumber(std::string_view line) {
  const NumberItem item = parseNumberItem(line);
  check(!item.value || item.message.empty(), "a value and a message at once");

  // The plain form: no blanks, capitals, D as E, no type mark.
  std::string plain;
  for (const char byte : line) {
    if (!isBlank(byte)) {
      plain.push_back(
          static_cast<char>(std::toupper(static_cast<unsigned char>(byte))));
    }
  }
  if (plain.empty()) {
    check(item.value == 0.0f, "blank line is not 0");
    return;
  }
  if (plain[0] == '&') {
    checkRadix(plain, item);
    return;
  }
  char mark = 0;
  if (std::string_view("%&!#").find(plain.back()) != std::string_view::npos) {
    mark = plain.back();
    plain.pop_back();
  }
  for (char& byte : plain) {
    byte = byte == 'D' ? 'E' : byte;
  }
  if (item.value) {
    char* end = nullptr;
    const float expected = std::strtof(plain.c_str(), &end);
    check(*end == '\0', "accepted number is not all number");
    check(*item.value == expected, "number differs from strtof");
    check(!std::isinf(expected), "accepted number out of single range");
    if (mark == '%') {
      check(*item.value == std::trunc(*item.value) &&
                *item.value >= -32768.0f && *item.value <= 32767.0f,
            "% number not a whole number in range");
    }
    if (mark == '&') {
      check(*item.value == std::trunc(*item.value),
            "& number not a whole number");
    }
  } else if (item.message == kOverflowMessage) {
    char* end = nullptr;
    const float expected = std::strtof(plain.c_str(), &end);
    check(*end == '\0' && std::isinf(expected), "overflow that is not one");
  }
}

void checkLine(std::string_view line) {
  checkAnswer(line);
  checkNumber(line);
}

}  // namespace
}  // namespace orvak

// The input types keys as fuzz::KeyReader reads them. Every Enter or
// Ctrl+C starts a new read, as the console does.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  using orvak::LineEditor;
  using orvak::fuzz::check;

  orvak::checkLine(std::string_view(reinterpret_cast<const char*>(data), size));

  LineEditor editor;
  orvak::fuzz::KeyReader keys({data, size});
  while (const std::optional<orvak::Key> typed = keys.next()) {
    const orvak::Key key = *typed;
    const std::string before(editor.line());
    const std::size_t positionBefore = editor.position();
    const bool insertBefore = editor.insertMode();

    const LineEditor::Outcome outcome = editor.press(key);
    check(editor.line().size() <= LineEditor::kMaxLineBytes,
          "line longer than 255 bytes");
    check(editor.position() <= editor.line().size(), "position past the line");
    if (outcome == LineEditor::Outcome::Bell) {
      check(editor.line() == before && editor.position() == positionBefore &&
                editor.insertMode() == insertBefore,
            "refused key changed the line");
    }
    if (outcome == LineEditor::Outcome::Entered ||
        outcome == LineEditor::Outcome::Break) {
      check(editor.line() == before && !editor.insertMode(),
            "Enter or Ctrl+C changed the line or kept insert mode");
      orvak::checkLine(editor.line());
      editor = LineEditor();
    }
  }
  orvak::checkLine(editor.line());
  return 0;
}
