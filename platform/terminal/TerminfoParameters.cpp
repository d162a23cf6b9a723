#include "platform/terminal/TerminfoParameters.h"

#include <cstddef>

namespace orvak {

namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// Past a printf-like conversion's flags, width and precision
// ("%:-3d", "%02x", "%.2s"), starting after its '%'.
std::size_t pastConversionSpec(std::string_view format, std::size_t at) {
  // "-" and "+" are flags only after a ':'; alone they subtract and add.
  const bool colon = at < format.size() && format[at] == ':';
  if (colon) {
    ++at;
  }
  while (at < format.size() &&
         (format[at] == '#' || format[at] == ' ' ||
          (colon && (format[at] == '-' || format[at] == '+')))) {
    ++at;
  }
  while (at < format.size() && isDigit(format[at])) {
    ++at;
  }
  if (at < format.size() && format[at] == '.') {
    ++at;
    while (at < format.size() && isDigit(format[at])) {
      ++at;
    }
  }
  return at;
}

}  // namespace

bool parametersFit(std::string_view format, ParametersGiven given) {
  const bool oneText = given == ParametersGiven::OneText;
  // With one text given, it is %p1 and nothing but a %s right after it
  // takes it; with numbers given, nothing takes a string.
  bool textPushed = false;
  std::size_t at = 0;
  while (at < format.size()) {
    if (format[at] != '%') {
      ++at;
      continue;
    }
    ++at;
    if (at >= format.size()) {
      break;
    }
    const char op = format[at];
    if (op == '%') {
      ++at;
      continue;
    }
    if (op == 'p') {
      ++at;
      const int parameter =
          at < format.size() && isDigit(format[at]) ? format[at] - '0' : 0;
      if (oneText && (parameter != 1 || textPushed)) {
        return false;
      }
      textPushed = oneText;
      ++at;
      continue;
    }
    const std::size_t conversion = pastConversionSpec(format, at);
    const char taken = conversion < format.size() ? format[conversion] : '\0';
    const bool text = taken == 's' || taken == 'l';
    const bool converts = text || taken == 'd' || taken == 'o' ||
                          taken == 'x' || taken == 'X' || taken == 'c';
    if (text ? !textPushed : textPushed) {
      return false;
    }
    textPushed = false;
    switch (op) {
      case '\'':  // %'c'
        at += 3;
        break;
      case '{':  // %{number}
        while (at < format.size() && format[at] != '}') {
          ++at;
        }
        ++at;
        break;
      case 'P':  // a variable's name follows
      case 'g':
        at += 2;
        break;
      default:
        at = converts ? conversion + 1 : at + 1;
        break;
    }
  }
  return !textPushed;
}

}  // namespace orvak
