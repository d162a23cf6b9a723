#include "platform/Items.h"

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

// &H, &O or & alone, then at least one digit: a 16-bit integer, read as
// signed the way the integer type holds it.
NumberItem parseRadix(std::string_view item) {
  constexpr std::uint32_t kMaxRadixValue = 0xFFFF;
  constexpr std::uint32_t kWordValues = 0x10000;
  constexpr std::uint32_t kFirstNegative = 0x8000;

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
  std::uint32_t value = 0;
  bool overflow = false;
  for (; i < item.size(); ++i) {
    const int digit = radixDigit(item[i], radix);
    if (digit < 0) {
      return refused();
    }
    value = value * static_cast<std::uint32_t>(radix) +
            static_cast<std::uint32_t>(digit);
    if (value > kMaxRadixValue) {
      // Keep reading: a stray byte further on is a plain refusal.
      overflow = true;
      value = 0;
    }
  }
  if (overflow) {
    return refused(kOverflowMessage);
  }
  const auto word = static_cast<std::int32_t>(value);
  return NumberItem{
      static_cast<float>(value >= kFirstNegative
                             ? word - static_cast<std::int32_t>(kWordValues)
                             : word),
      {}};
}

// Whether the whole number digits × 10^scale (digits without leading or
// trailing zeros, at least one) fits the range -limit-1..limit.
bool fitsInteger(std::string_view digits,
                 long long scale,
                 bool negative,
                 std::int64_t limit) {
  constexpr long long kLongLimitDigits = 10;  // 2147483647
  if (static_cast<long long>(digits.size()) + scale > kLongLimitDigits) {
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

NumberItem parseNumberItem(std::string_view line) {
  const std::string item = cleanNumber(line);
  if (item.empty()) {
    return NumberItem{0.0f, {}};
  }
  if (item[0] == '&') {
    return parseRadix(item);
  }

  // Exponents are read only this far: past it every non-zero value is far
  // out of single precision either way, and the count cannot overflow.
  constexpr long long kExponentCap = 1'000'000'000;

  std::size_t i = 0;
  bool negative = false;
  if (item[i] == '+' || item[i] == '-') {
    negative = item[i] == '-';
    ++i;
  }
  std::string digits;
  while (i < item.size() && isDigit(item[i])) {
    digits.push_back(item[i++]);
  }
  long long fractionDigits = 0;
  if (i < item.size() && item[i] == '.') {
    ++i;
    while (i < item.size() && isDigit(item[i])) {
      digits.push_back(item[i++]);
      ++fractionDigits;
    }
  }
  if (digits.empty()) {
    return refused();
  }
  long long exponent = 0;
  if (i < item.size() && (item[i] == 'E' || item[i] == 'D')) {
    ++i;
    bool negativeExponent = false;
    if (i < item.size() && (item[i] == '+' || item[i] == '-')) {
      negativeExponent = item[i] == '-';
      ++i;
    }
    if (i == item.size() || !isDigit(item[i])) {
      return refused();
    }
    while (i < item.size() && isDigit(item[i])) {
      exponent = std::min(exponent * 10 + (item[i++] - '0'), kExponentCap);
    }
    exponent = negativeExponent ? -exponent : exponent;
  }
  char mark = 0;
  if (i < item.size() &&
      (item[i] == '%' || item[i] == '&' || item[i] == '!' || item[i] == '#')) {
    mark = item[i++];
  }
  if (i != item.size()) {
    return refused();
  }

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
  if (mark == '%' || mark == '&') {
    constexpr std::int64_t kIntegerMax = 32767;
    constexpr std::int64_t kLongIntegerMax = 2147483647;
    if (scale < 0 ||
        !fitsInteger(digits, scale, negative,
                     mark == '%' ? kIntegerMax : kLongIntegerMax)) {
      return refused(kTypeMismatchMessage);
    }
  }
  return NumberItem{negative ? -magnitude : magnitude, {}};
}

}  // namespace orvak
