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

// A conversion at `at` (after its '%'): where its letter stands, and
// whether it prints a string or converts at all.
struct Conversion {
  std::size_t letter;
  bool text;
  bool converts;
};
Conversion conversionAt(std::string_view format, std::size_t at) {
  const std::size_t letter = pastConversionSpec(format, at);
  const char taken = letter < format.size() ? format[letter] : '\0';
  const bool text = taken == 's' || taken == 'l';
  return Conversion{letter, text,
                    text || taken == 'd' || taken == 'o' || taken == 'x' ||
                        taken == 'X' || taken == 'c'};
}

// Past the operation at `at` (after its '%'), other than %% and %p.
std::size_t pastOperation(std::string_view format,
                          std::size_t at,
                          const Conversion& conversion) {
  switch (format[at]) {
    case '\'':  // %'c'
      return at + 3;
    case '{':  // %{number}
      while (at < format.size() && format[at] != '}') {
        ++at;
      }
      return at + 1;
    case 'P':  // a variable's name follows
    case 'g':
      return at + 2;
    default:
      return conversion.converts ? conversion.letter + 1 : at + 1;
  }
}

}  // namespace

bool parametersFit(std::string_view format, ParametersGiven given) {
  const bool oneText = given == ParametersGiven::OneText;
  // With one text given, it is %p1 and nothing but a %s right after it
  // takes it; with numbers given, nothing takes a string.
  bool textPushed = false;
  std::size_t at = format.find('%');
  while (at != std::string_view::npos && ++at < format.size()) {
    const char op = format[at];
    if (op == '%') {
      at = format.find('%', at + 1);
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
      at = format.find('%', at + 1);
      continue;
    }
    const Conversion conversion = conversionAt(format, at);
    if (conversion.text != textPushed) {
      return false;
    }
    textPushed = false;
    at = format.find('%', pastOperation(format, at, conversion));
  }
  return !textPushed;
}

}  // namespace orvak
