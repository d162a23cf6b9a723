#include "platform/core/Items.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace orvak {

namespace {

bool isBlank(char byte) {
  return byte == ' ' || byte == '\t' || byte == '\n';
}

bool isDigit(char byte) {
  return byte >= '0' && byte <= '9';
}

NumberItem refused(std::string_view message = {}) {
  return NumberItem{std::nullopt, message};
}

// The line with its blanks taken out and its letters made capitals.
std::string cleanNumber(std::string_view line) {
  std::string cleaned;
  for (const char byte : line) {
    if (isBlank(byte)) {
      continue;
    }
    cleaned.push_back(byte >= 'a' && byte <= 'z'
                          ? static_cast<char>(byte - 'a' + 'A')
                          : byte);
  }
  return cleaned;
}

// The value of a hex or octal digit, or -1.
int radixDigit(char byte, int radix) {
  int value = -1;
  if (isDigit(byte)) {
    value = byte - '0';
  } else if (byte >= 'A' && byte <= 'F') {
    value = byte - 'A' + 10;
  }
  return value < radix ? value : -1;
}

// &H, &O or & alone, then at least one digit: the plain whole number the
// digits spell, of any length, rounded to single precision like any other
// number; "Overflow" when it is too large for it.
NumberItem parseRadix(std::string_view item) {
  std::size_t i = 1;
  int radix = 8;
  if (i < item.size() && item[i] == 'H') {
    radix = 16;
    ++i;
  } else if (i < item.size() && item[i] == 'O') {
    ++i;
  }
  if (i == item.size()) {
    return refused();
  }
  // The digits as bits, most significant first, so that octal comes out
  // as hex for the reading below.
  const int bitsPerDigit = radix == 16 ? 4 : 3;
  std::string bits;
  for (; i < item.size(); ++i) {
    const int digit = radixDigit(item[i], radix);
    if (digit < 0) {
      return refused();
    }
    for (int bit = bitsPerDigit - 1; bit >= 0; --bit) {
      bits.push_back(((digit >> bit) & 1) != 0 ? '1' : '0');
    }
  }
  bits.insert(0, (4 - bits.size() % 4) % 4, '0');
  // A hexadecimal float with no point: strtof rounds it once, halves to
  // even, and says inf when it is past the largest single.
  std::string hex = "0x";
  constexpr std::string_view kHexDigits = "0123456789ABCDEF";
  for (std::size_t b = 0; b < bits.size(); b += 4) {
    const int nibble = (bits[b] - '0') * 8 + (bits[b + 1] - '0') * 4 +
                       (bits[b + 2] - '0') * 2 + (bits[b + 3] - '0');
    hex.push_back(kHexDigits[static_cast<std::size_t>(nibble)]);
  }
  const float value = std::strtof(hex.c_str(), nullptr);
  if (std::isinf(value)) {
    return refused(kOverflowMessage);
  }
  return NumberItem{value, {}};
}

// Whether the whole number digits × 10^scale (digits without leading or
// trailing zeros, at least one) fits the range -limit-1..limit.
bool fitsInteger(std::string_view digits,
                 long long scale,
                 bool negative,
                 std::int64_t limit) {
  constexpr long long kLimitDigits = 18;  // past these, int64 could overflow
  if (static_cast<long long>(digits.size()) + scale > kLimitDigits) {
    return false;
  }
  std::int64_t magnitude = 0;
  for (const char digit : digits) {
    magnitude = magnitude * 10 + (digit - '0');
  }
  for (long long k = 0; k < scale; ++k) {
    magnitude *= 10;
  }
  return magnitude <= limit + (negative ? 1 : 0);
}

}  // namespace

std::optional<std::string> parseAnswerItem(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size() && isBlank(line[i])) {
    ++i;
  }
  std::string item;
  if (i < line.size() && line[i] == '"') {
    const std::size_t close = line.find('"', i + 1);
    const std::size_t end =
        close == std::string_view::npos ? line.size() : close;
    item = line.substr(i + 1, end - i - 1);
    i = close == std::string_view::npos ? line.size() : close + 1;
  } else {
    const std::size_t comma = line.find(',', i);
    const std::size_t end =
        comma == std::string_view::npos ? line.size() : comma;
    std::size_t last = end;
    while (last > i && line[last - 1] == ' ') {
      --last;
    }
    item = line.substr(i, last - i);
    i = end;
  }
  while (i < line.size() && isBlank(line[i])) {
    ++i;
  }
  if (i != line.size()) {
    return std::nullopt;
  }
  return item;
}

namespace {

// A decimal item's parts as typed: sign, digits (the fraction's too),
// exponent and type mark.
struct DecimalParts {
  bool negative = false;
  std::string digits;
  long long fractionDigits = 0;
  long long exponent = 0;
  char mark = 0;
};

// The exponent after E or D at `i`, moving `i` past it; nullopt when no
// digit follows.
std::optional<long long> readExponent(const std::string& item, std::size_t& i) {
  // Exponents are read only this far: past it every non-zero value is far
  // out of single precision either way, and the count cannot overflow.
  constexpr long long kExponentCap = 1'000'000'000;
  bool negativeExponent = false;
  if (i < item.size() && (item[i] == '+' || item[i] == '-')) {
    negativeExponent = item[i] == '-';
    ++i;
  }
  if (i == item.size() || !isDigit(item[i])) {
    return std::nullopt;
  }
  long long exponent = 0;
  while (i < item.size() && isDigit(item[i])) {
    exponent = std::min(exponent * 10 + (item[i++] - '0'), kExponentCap);
  }
  return negativeExponent ? -exponent : exponent;
}

// The parts of a whole decimal item, or nullopt when it is not one.
std::optional<DecimalParts> readDecimal(const std::string& item) {
  DecimalParts parts;
  std::size_t i = 0;
  if (item[i] == '+' || item[i] == '-') {
    parts.negative = item[i] == '-';
    ++i;
  }
  while (i < item.size() && isDigit(item[i])) {
    parts.digits.push_back(item[i++]);
  }
  if (i < item.size() && item[i] == '.') {
    ++i;
    while (i < item.size() && isDigit(item[i])) {
      parts.digits.push_back(item[i++]);
      ++parts.fractionDigits;
    }
  }
  if (parts.digits.empty()) {
    return std::nullopt;
  }
  if (i < item.size() && (item[i] == 'E' || item[i] == 'D')) {
    ++i;
    const std::optional<long long> exponent = readExponent(item, i);
    if (!exponent) {
      return std::nullopt;
    }
    parts.exponent = *exponent;
  }
  if (i < item.size() &&
      (item[i] == '%' || item[i] == '&' || item[i] == '!' || item[i] == '#')) {
    parts.mark = item[i++];
  }
  if (i != item.size()) {
    return std::nullopt;
  }
  return parts;
}

}  // namespace

NumberItem parseNumberItem(std::string_view line) {
  const std::string item = cleanNumber(line);
  if (item.empty()) {
    return NumberItem{0.0f, {}};
  }
  if (item[0] == '&') {
    return parseRadix(item);
  }
  std::optional<DecimalParts> parts = readDecimal(item);
  if (!parts) {
    return refused();
  }
  const bool negative = parts->negative;
  const char mark = parts->mark;
  std::string& digits = parts->digits;
  const long long exponent = parts->exponent;
  const long long fractionDigits = parts->fractionDigits;

  // value = digits × 10^scale, with the zeros at both ends of the digits
  // taken off so that "whole" is simply scale >= 0.
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) {
    return NumberItem{negative ? -0.0f : 0.0f, {}};
  }
  const std::size_t last = digits.find_last_not_of('0');
  const long long scale = exponent - fractionDigits +
                          static_cast<long long>(digits.size() - 1 - last);
  digits = digits.substr(first, last - first + 1);

  // Written with no decimal point, so the reading does not depend on the
  // locale; strtof rounds the exact decimal once, straight to single.
  const std::string plain = digits + "E" + std::to_string(scale);
  const float magnitude = std::strtof(plain.c_str(), nullptr);
  if (std::isinf(magnitude)) {
    return refused(kOverflowMessage);
  }
  // Both marks ask for a whole number, % also for one in the integer
  // type's range.
  constexpr std::int64_t kIntegerMax = 32767;
  if ((mark == '%' || mark == '&') &&
      (scale < 0 ||
       (mark == '%' && !fitsInteger(digits, scale, negative, kIntegerMax)))) {
    return refused(kTypeMismatchMessage);
  }
  return NumberItem{negative ? -magnitude : magnitude, {}};
}

}  // namespace orvak
